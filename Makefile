# The two everyday commands: `make run` plays the game, `make test` runs every test.
SHELL := /bin/bash
BUILD ?= build
PREFIX ?= /usr/local
JOBS ?= $(shell nproc)

# The sanitizer build: the headless tests and the fuzz targets, built with clang under the address and
# undefined-behaviour sanitizers in a folder of their own.
SAN = $(BUILD)-san
# The tests of play on several threads at once, under the thread sanitizer in a folder of their own.
TSAN = $(BUILD)-tsan
THREAD_TESTS = TwoGamesOnTwoThreadsAtOnce|SeveralThreadsFindWhatOneFinds|routes_on_one_and_on_several_threads
FUZZ_SECONDS ?= 60

.PHONY: deps build compile sanitized sanitized-threads run edit test fuzz soak bench measure animations screenshots items install \
	uninstall package clean

deps:
	bash scripts/deps.sh

define configure_and_build
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_OPTIONS)
	cmake --build $(BUILD) -j $(JOBS)
endef

# The everyday build sets up the machine first; `compile` builds with what is there, for installing and
# packaging, which never install anything on the machine but what they are asked to.
build: deps
	$(configure_and_build)

compile:
	$(configure_and_build)

run: build
	cd $(BUILD)/run && ./brastok

edit: build
	cd $(BUILD)/run && ./dorpel $(if $(LEVEL),$(LEVEL),level1.lvx)

sanitized: deps
	CC=clang CXX=clang++ cmake -S . -B $(SAN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRASTOK_SANITIZE=ON
	cmake --build $(SAN) -j $(JOBS) --target headless_tests fuzz_targets

# Any race the thread sanitizer reports fails its test.
sanitized-threads: deps
	CC=clang CXX=clang++ cmake -S . -B $(TSAN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRASTOK_SANITIZE_THREAD=ON
	cmake --build $(TSAN) -j $(JOBS) --target play_test level_tool_test lvtool levels
	cd $(TSAN) && TSAN_OPTIONS=halt_on_error=1 ctest --output-on-failure -R '$(THREAD_TESTS)'

# Every test, then the headless ones again under the sanitizers with a short run of each fuzz target,
# and those of play on several threads under the thread sanitizer; the test command's build treats
# every compiler warning as an error.
test: CMAKE_OPTIONS += -DBRASTOK_WERROR=ON
test: build sanitized sanitized-threads
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(SAN) && ctest --output-on-failure -j $(JOBS) -LE e2e

# Each fuzz target for FUZZ_SECONDS, from the seeds and what earlier runs found.
fuzz: sanitized
	cd $(SAN)/tests/fuzz && for t in level_reader datafile_check level_source play settings route; do \
	  echo "== $$t"; ./$${t}_fuzz -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 found/$$t seeds/$$t 2>&1 | \
	    grep -E '^(stat::|==|SUMMARY|ERROR)|Done'; test $${PIPESTATUS[0]} -eq 0 || exit 1; done

# An hour of simulated play on each level, with random keys and along its route; SOAK_MINUTES to change.
SOAK_MINUTES ?= 60
soak: build
	$(BUILD)/bench/brastok_soak $(BUILD)/run assets/levels $(SOAK_MINUTES)

bench: build
	$(BUILD)/bench/brastok_bench

measure: build
	bash bench/measure_play.sh $(BUILD)/run 1 4 full
	bash bench/measure_editor.sh $(BUILD)/run 1 2
	bash bench/measure_keys.sh $(BUILD)/run $(BUILD)/bench/keytaps
	bash bench/measure_pixels.sh $(BUILD)/run $(BUILD)/bench/keypix 40 1 4

# Installs the programs, their data, desktop entries, icons, metadata and man pages under PREFIX;
# uninstall removes what that put in place (CMake's install_manifest.txt) and the folders it made.
install: compile
	bash scripts/install.sh install $(BUILD) $(PREFIX)

uninstall:
	bash scripts/install.sh uninstall $(BUILD)

# The Debian packages brastok and brastok-data, in $(BUILD)/package/.
package: compile
	cd $(BUILD) && cpack -G DEB

# Redraws the README's animations of the levels' routes (docs/level*.gif) after a level changes.
animations: build
	cmake --build $(BUILD) --target level_animations

# The README's screenshots, taken from the programs at the scales they open at on today's desktops.
screenshots: build
	bash scripts/screenshots.sh $(BUILD)/run docs

# Redraws the README's table of the items (docs/items/) after the item art changes.
items: build
	cmake --build $(BUILD) --target item_table

clean:
	rm -rf $(BUILD) $(SAN) $(TSAN)
