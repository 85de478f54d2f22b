// options.cpp -- the table of command-line options and the reading of it
#include "platform/options.h"

#include "platform/command_line.h"

#include "level/text.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace platform {

namespace {

// Program's values are single bits (game 1, editor 2), so each row's programs field is a mask, and
// `both` is 3.
constexpr unsigned game = static_cast<unsigned>(Program::game);
constexpr unsigned editor = static_cast<unsigned>(Program::editor);
constexpr unsigned both = game | editor;

using Row = OptionRow<Options>;

// One row per option: its name, the name of its value (empty when it takes none), one line of
// help, the mask of programs that take it, and a function that fills Options from the value,
// returning false with `error` set to reject it.
constexpr std::array rows{
    Row{"--help", "", "show this help and exit", both,
        [](Options& o, const char*, std::string&) {
            o.help = true;
            return true;
        }},
    Row{"--version", "", "show the version and exit", both,
        [](Options& o, const char*, std::string&) {
            o.version = true;
            return true;
        }},
    Row{"--scale", "N", "show every pixel as an N x N block in a window (1 to 16); default: the largest that fits", both,
        [](Options& o, const char* value, std::string& error) {
            // parse_scale writes the field only on success, so a rejected value leaves the scale
            // as it was.
            if (!parse_scale(value, o.display.scale)) {
                error = "--scale needs a whole number from 1 to 16, not \"" + level::shown(value) + "\"";
                return false;
            }
            return true;
        }},
    Row{"--fullscreen", "", "fill the screen with the largest scale that fits, centred on black", both,
        [](Options& o, const char*, std::string&) {
            // Each of --fullscreen and --window only overwrites the mode, so neither touches a
            // scale given by --scale.
            o.display.mode = Display::Mode::fullscreen;
            return true;
        }},
    Row{"--window", "", "show the picture in a window (the default)", both,
        [](Options& o, const char*, std::string&) {
            o.display.mode = Display::Mode::window;
            return true;
        }},
    Row{"--level", "FILE", "play FILE at once, no title; its exit starts it again, Esc or the game over ends", game,
        [](Options& o, const char* value, std::string&) {
            o.level = value;
            return true;
        }},
    Row{"--record", "FILE", "write the keys of every tick of the game into FILE, as a route", game,
        [](Options& o, const char* value, std::string&) {
            o.record = value;
            return true;
        }},
    Row{"--mute", "", "play without sound: no effects, no music (the sound device is left alone)", game,
        [](Options& o, const char*, std::string&) {
            o.mute = true;
            return true;
        }},
    Row{"--replay", "FILE", "play the keys of FILE (a recording or a route) back; Esc ends", game,
        [](Options& o, const char* value, std::string&) {
            o.replay = value;
            return true;
        }},
    Row{"--backdrop", "N", "show level N's backdrop (1 to 3) behind every level; --level alone shows level 1's", game,
        [](Options& o, const char* value, std::string& error) {
            // Exactly one character from '1' to '3', so "01", "3 " and "" are all refused.
            if (std::strlen(value) != 1 || value[0] < '1' || value[0] > '3') {
                error = "--backdrop needs a level number from 1 to 3, not \"" + level::shown(value) + "\"";
                return false;
            }
            // The digit's character less '0' gives its number: '2' - '0' is 2.
            o.backdrop = value[0] - '0';
            return true;
        }},
};

// The name that starts each error line and is handed to version_line.
const char* program_name(Program program) { return program == Program::game ? "brastok" : "dorpel"; }

// Every failure ends with status 2 and a line shaped as "brastok: <text> (try --help)"; `parsed`
// comes by value and is returned with that status and message.
Parsed failed(Parsed parsed, Program program, const std::string& text) {
    parsed.status = bad_option_status;
    parsed.message = std::string(program_name(program)) + ": " + text + " (try --help)";
    return parsed;
}

}  // namespace

// strtol skips leading white space and takes a sign, so " 5" and "+5" pass; "12x" stops at 'x' and
// fails the end check, and "0" and "17" fail the range; a null text is refused before strtol is
// reached.
bool parse_scale(const char* text, int& scale) {
    if (!text || !*text) return false;
    char* end = nullptr;
    const long n = std::strtol(text, &end, 10);
    if (*end != '\0' || n < 1 || n > largest_scale) return false;
    scale = static_cast<int>(n);
    return true;
}

// The errors are checked before help and version, so any of them ends with status 2 even when
// --help is on the line; when both --help and --version are given, the usage is shown.
Parsed parse_options(Program program, int argc, const char* const* argv) {
    Parsed parsed;
    const CommandLine<Options> line =
        read_command_line<Options>(rows, static_cast<unsigned>(program), argc, argv, parsed.options);
    if (!line.error.empty()) return failed(parsed, program, line.error);
    // The arguments are stored before the game's check, so the editor gets its level file here and
    // checks the count itself.
    parsed.options.arguments = line.arguments;
    if (program == Program::game && !line.arguments.empty())
        return failed(parsed, program,
                      "unexpected argument " + level::shown(line.arguments.front()) + "; a level of your own is played with --level FILE");
    // Each option only stores its file name, so the clash between recording and replaying can only
    // be seen once the whole line is read.
    if (!parsed.options.record.empty() && !parsed.options.replay.empty())
        return failed(parsed, program, "--record and --replay cannot be used together");
    if (parsed.options.help || parsed.options.version) {
        parsed.status = 0;
        parsed.message = parsed.options.help ? usage(program) : version_line(program_name(program));
    }
    return parsed;
}

// Status 0 prints the message as it is on standard output; a positive status prints it with a
// newline on standard error; only -1 returns to the caller.
Options options_or_exit(Program program, int argc, const char* const* argv) {
    const Parsed parsed = parse_options(program, argc, argv);
    if (parsed.status == 0) {
        std::fputs(parsed.message.c_str(), stdout);
        std::exit(0);
    }
    if (parsed.status >= 0) {
        std::fprintf(stderr, "%s\n", parsed.message.c_str());
        std::exit(parsed.status);
    }
    return parsed.options;
}

// The option lines come from the same rows table, filtered by the program's bit, so an option
// never appears in the help of a program that does not take it.
std::string usage(Program program) {
    std::string text = "usage: ";
    text += program == Program::game ? "brastok [OPTIONS]\n" : "dorpel [OPTIONS] LEVEL.lvx\n";
    text += program == Program::game ? "The platform game. S plays, Esc quits at the title; F11 switches between window and full screen.\n"
                                     : "The level editor for brastok, used with the mouse; a new file is created by the first save.\n";
    text += option_help<Options>(rows, static_cast<unsigned>(program));
    text += "The same display settings can be kept in ~/.config/brastok/settings.cfg:\n";
    text += "  [display]  scale = N or auto   fullscreen = yes or no\n";
    // The [keys] and [sound] sections are listed only for the game.
    if (program == Program::game) {
        text += "  [keys]     left, right, jump, club, pause = key names, such as: right = Right, D\n";
        text += "  [sound]    effects, music = 0 to 100 (%)   effects_centred = yes or no\n";
    }
    return text;
}

}  // namespace platform
