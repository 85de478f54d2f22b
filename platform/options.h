// options.h -- the command-line options of both programs, one table for the two
#pragma once

#include <string>
#include <vector>

namespace platform {

// Which program is reading its command line: an option belongs to one or both.
enum class Program : unsigned { game = 1, editor = 2 };

// How the native picture is shown. Unset fields fall back to the settings file, then to the defaults.
struct Display {
    enum class Mode { unset, window, fullscreen };
    int scale = 0;             // 0: the largest whole scale that fits the desktop
    Mode mode = Mode::unset;   // unset: a window
};

// Everything the options can set. Absent options leave every field at its default, so a program
// started without options behaves as it always has.
//
// To add an option: give it a field here, then a row in the table in options.cpp (its name, the name
// of its value if it takes one, one line of help, the programs that take it, and how it fills the
// field). Parsing, the unknown-option message and --help follow from the table.
struct Options {
    Display display;
    bool help = false;
    bool version = false;
    std::string level;   // --level: play this file alone, straight away (the game)
    std::string record;  // --record: write the keys of the game played here (the game)
    std::string replay;  // --replay: play these keys back (the game)
    int backdrop = 0;    // --backdrop: the level 1..3 whose backdrop every level shows; 0: each its own (the game)
    std::vector<std::string> arguments;  // what is not an option: the editor's level file
    bool mute = false;   // --mute: no sound at all (the game)
};

// The outcome of reading a command line.
struct Parsed {
    Options options;
    int status = -1;       // -1: carry on; otherwise end the program with this status
    std::string message;   // with a status: the usage or the version (status 0, standard output) or
                           // one error line (status 2, standard error)
};

inline constexpr int bad_option_status = 2;
inline constexpr int largest_scale = 16;

// Reads argv[1] on: options and arguments in any order, "--" making the rest arguments (so a file
// name that starts with a dash can still be given). An unknown option, a bad value, or an argument
// the game was given (it takes none) is status 2; the editor checks its own count of arguments,
// whose fault keeps the editor's own message.
Parsed parse_options(Program program, int argc, const char* const* argv);

// parse_options for a program's main: prints the usage or the version (status 0) or the one-line
// error (status 2) and ends the program; otherwise returns the options.
Options options_or_exit(Program program, int argc, const char* const* argv);

// The --help text: the command line, the options of `program`, and where settings are kept.
std::string usage(Program program);

// Reads a scale value ("1".."16"); false for anything else.
bool parse_scale(const char* text, int& scale);

}  // namespace platform
