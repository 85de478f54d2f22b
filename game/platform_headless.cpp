// recording_platform.cpp -- the recording implementation of game/platform.h that headless tests link
#include "tests/support/recording_platform.h"

#include "game/platform.h"

namespace game::recording {

Log log;
std::function<void(int)> on_retrace;

void reset() {
    log = Log{};
    on_retrace = nullptr;
}

}  // namespace game::recording

namespace game::platform {

void play_sample(int index) { recording::log.samples.push_back(index); }

void play_music(int index) { recording::log.music.push_back(index); }

void set_volume(int digital, int midi) {
    recording::log.digital_volume = digital;
    recording::log.midi_volume = midi;
}

void wait_retrace() {
    ++recording::log.retraces;
    if (recording::on_retrace) recording::on_retrace(recording::log.retraces);
}

void set_palette(const PALETTE palette) {
    wait_retrace();
    set_palette_range(palette, 0, PAL_SIZE - 1, FALSE);
    ++recording::log.palettes;
}

void wait_tick() { ++recording::log.ticks_waited; }

void quit(const char* message, int status, bool to_stderr) {
    throw recording::Quit{message, status, to_stderr};
}

}  // namespace game::platform
