// lvtool.cpp -- the level tool: builds .lvx files from level sources and dumps them back to sources
#include "level_source.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

constexpr const char* usage =
    "usage: lvtool build SOURCE OUTPUT.lvx   build a level file from a level source\n"
    "       lvtool dump LEVEL.lvx [SOURCE]    write a level file as a level source (to stdout without SOURCE)\n"
    "       lvtool --help                     show this text\n";

int build(const char* source, const char* output) {
    std::ifstream in(source);
    if (!in) {
        std::fprintf(stderr, "lvtool: %s: cannot open\n", source);
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    level::Image image;
    std::string error;
    if (!level::parse_source(text.str(), source, image, error)) {
        std::fprintf(stderr, "lvtool: %s\n", error.c_str());
        return 1;
    }
    const level::Status st = level::write_file(output, image);
    if (!st.ok) {
        std::fprintf(stderr, "lvtool: %s\n", st.text);
        return 1;
    }
    return 0;
}

int dump(const char* input, const char* output) {
    level::Image image;
    const level::Status st = level::read_file(input, image);
    if (!st.ok) {
        std::fprintf(stderr, "lvtool: %s\n", st.text);
        return 1;
    }
    std::string text;
    if (!level::format_source(image, text)) {
        std::fprintf(stderr, "lvtool: %s: uses more distinct cell codes than a source can name\n", input);
        return 1;
    }
    if (!output) {
        std::fputs(text.c_str(), stdout);
        return 0;
    }
    std::ofstream out(output);
    out << text;
    out.close();
    if (!out) {
        std::fprintf(stderr, "lvtool: %s: cannot write\n", output);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(usage, stdout);
        return 0;
    }
    if (argc == 4 && std::strcmp(argv[1], "build") == 0) return build(argv[2], argv[3]);
    if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "dump") == 0)
        return dump(argv[2], argc == 4 ? argv[3] : nullptr);
    std::fputs(usage, stderr);
    return 2;
}
