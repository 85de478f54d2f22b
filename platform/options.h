// options.h -- the command-line options both programs take before their own arguments
#pragma once

#include <string>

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
    std::string level;   // --level: play this file alone, straight away (the game)
    std::string record;  // --record: write the keys of the game played here (the game)
    std::string replay;  // --replay: play these keys back (the game)
};

// The outcome of reading the options at the front of a command line.
struct Parsed {
    Options options;
    int next = 1;          // argv index of the first argument after the options
    int status = -1;       // -1: carry on; otherwise end the program with this status
    std::string message;   // with a status: the usage (status 0, standard output) or one error line
                           // (status 2, standard error)
};

inline constexpr int bad_option_status = 2;
inline constexpr int largest_scale = 16;

// Reads options from argv[1] on, up to the first argument that is not an option; "--" ends the
// options explicitly, so a file name that starts with "--" can still be given after it.
Parsed parse_options(Program program, int argc, const char* const* argv);

// parse_options for a program's main: prints the usage (status 0) or the one-line error (status 2)
// and ends the program; otherwise returns the options and sets `next`.
Options options_or_exit(Program program, int argc, const char* const* argv, int& next);

// The --help text: the command line, the options of `program`, and where settings are kept.
std::string usage(Program program);

// Reads a scale value ("1".."16"); false for anything else.
bool parse_scale(const char* text, int& scale);

}  // namespace platform
