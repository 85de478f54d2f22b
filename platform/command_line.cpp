// command_line.cpp -- the messages of the command-line reader and the version line
#include "platform/command_line.h"

#include "level/text.h"

namespace platform {

std::string unknown_option(std::string_view arg, const std::vector<std::string_view>& names) {
    std::string text = "unknown option " + level::shown(arg);
    // "-scale 3" is a slip for "--scale 3": say so rather than leave the reader to guess.
    if (arg.size() > 1 && arg[1] != '-')
        for (std::string_view name : names)
            if (name.substr(1) == arg) return text + ": did you mean " + std::string(name) + "?";
    return text;
}

std::string version_line(std::string_view program) { return std::string(program) + " " BRASTOK_VERSION "\n"; }

}  // namespace platform
