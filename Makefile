# The two everyday commands: `make run` plays the game, `make test` runs every test.
BUILD ?= build
PREFIX ?= /usr/local
JOBS ?= $(shell nproc)

.PHONY: deps build run edit test bench measure animations items install package clean

deps:
	bash scripts/deps.sh

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

run: build
	cd $(BUILD)/run && ./brastok

edit: build
	cd $(BUILD)/run && ./dorpel $(if $(LEVEL),$(LEVEL),level1.lvx)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	$(BUILD)/bench/brastok_bench

measure: build
	bash bench/measure_play.sh $(BUILD)/run

# Installs the programs, their data, desktop entries, icon and man pages under PREFIX.
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# The Debian package, in $(BUILD)/package/.
package: build
	cd $(BUILD) && cpack -G DEB

# Redraws the README's animations of the levels' routes (docs/level*.gif) after a level changes.
animations: build
	cmake --build $(BUILD) --target level_animations

# Redraws the README's table of the items (docs/items/) after the item art changes.
items: build
	cmake --build $(BUILD) --target item_table

clean:
	rm -rf $(BUILD)
