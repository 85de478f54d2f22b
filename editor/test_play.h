// test_play.h -- trying the level being edited: the game started on a private copy of it, and waited for
#pragma once

#include "level/level_file.h"

#include <string>

namespace editor {

// The game to start: the brastok in the running editor's own folder when there is one, else the
// bare name, which the start looks up along PATH.
std::string game_program();

struct PlayResult {
    bool started = false;  // false: the game could not be started at all (`line` says why)
    int status = 0;        // the game's exit status, or 128 + the signal that ended it
    std::string line;      // the game's last line on standard output, else on standard error
    bool summary = false;  // `line` came from standard output: the game's summary of its end
};

// Writes `image` to a private temporary level file (never the level being edited), runs
// `program --level TEMP` directly, without a shell, waits for it to end and removes the file. The
// game's standard error still reaches ours; in `line`, the temporary's path reads as `shown_name`.
// When `stop` (asked a few times a second) says so, the game is asked to end, and then made to.
PlayResult test_play(const std::string& program, const level::Image& image, const std::string& shown_name,
                     bool (*stop)() = nullptr);

// What the message band says about a test-play.
std::string play_message(const PlayResult& result);

}  // namespace editor
