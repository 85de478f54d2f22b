// command_line.h -- the one way brastok, dorpel and lvtool read a command line: options and arguments
// in any order, "--" ending the options, and one line for anything not understood
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One option of a table: its name ("--scale"), the name of its value in the help (empty when it takes
// none), one line of help, the bit mask of who takes it (a program, or one of lvtool's commands), and
// how it fills `Target` from its value (nullptr for options without one); false with `error` set when
// the value is bad.
template <class Target>
struct OptionRow {
    std::string_view name;
    std::string_view value;
    std::string_view help;
    unsigned takers;
    bool (*apply)(Target& target, const char* value, std::string& error);
};

// What a command line held besides the options it set.
template <class Target>
struct CommandLine {
    std::vector<std::string> arguments;          // in their order
    std::vector<const OptionRow<Target>*> used;  // the rows applied, in their order
    std::string error;                           // empty, or one line without the program's name
};

// The message for an argument that looks like an option but is none of `names`: a single-dash
// spelling of a known option ("-scale") is pointed at its double-dash name.
std::string unknown_option(std::string_view arg, const std::vector<std::string_view>& names);

// Reads argv[1..argc) against the rows that `taker` may use. Anything that starts with a dash is an
// option (a lone "-" is an argument), wherever it stands; "--" makes everything after it an
// argument, so that a file whose name starts with a dash can still be named.
template <class Target>
CommandLine<Target> read_command_line(std::span<const OptionRow<Target>> rows, unsigned taker, int argc,
                                      const char* const* argv, Target& target) {
    CommandLine<Target> line;
    bool options_ended = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (options_ended || arg.size() < 2 || arg[0] != '-') {
            line.arguments.emplace_back(arg);
            continue;
        }
        if (arg == "--") {
            options_ended = true;
            continue;
        }
        const OptionRow<Target>* found = nullptr;
        std::vector<std::string_view> names;
        for (const OptionRow<Target>& row : rows) {
            if (!(row.takers & taker)) continue;
            names.push_back(row.name);
            if (row.name == arg) found = &row;
        }
        if (!found) {
            line.error = unknown_option(arg, names);
            return line;
        }
        const char* value = nullptr;
        if (!found->value.empty()) {
            if (i + 1 >= argc) {
                line.error = std::string(arg) + " needs a value";
                return line;
            }
            value = argv[++i];
        }
        if (found->apply && !found->apply(target, value, line.error)) return line;
        line.used.push_back(found);
    }
    return line;
}

// The help lines of the rows that `taker` may use, one an option: its name and value, then its help.
template <class Target>
std::string option_help(std::span<const OptionRow<Target>> rows, unsigned taker) {
    std::string text;
    for (const OptionRow<Target>& row : rows) {
        if (!(row.takers & taker)) continue;
        std::string left = "  " + std::string(row.name);
        if (!row.value.empty()) left += " " + std::string(row.value);
        if (left.size() < 18) left.resize(18, ' ');
        text += left + " " + std::string(row.help) + "\n";
    }
    return text;
}

// The version line that --version prints: the program's name and the project's version.
std::string version_line(std::string_view program);

}  // namespace platform
