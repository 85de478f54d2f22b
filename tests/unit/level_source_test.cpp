// level_source_test.cpp -- level sources: exact round trips, tile families' shapes, and faults named with their line
#include "level_source.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using level::Image;

std::string read_text(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A map row of 100 characters: `body` from column 0, the rest empty.
std::string row(const std::string& body = "") { return body + std::string(100 - body.size(), '.'); }

// A whole source: a legend, the map rows given (the rest empty, up to 100), the enemy lines.
std::string source(const std::string& legend, const std::vector<std::string>& rows, const std::string& enemies = "enemies 0\n") {
    std::string s = "legend\n. -1\n" + legend + "end\nmap\n";
    for (int y = 0; y < 100; ++y) s += (y < static_cast<int>(rows.size()) ? rows[y] : row()) + "\n";
    return s + "end\n" + enemies;
}

Image parse_ok(const std::string& text) {
    Image image{};
    std::string error;
    EXPECT_TRUE(lvtool::parse_source(text, "t.txt", image, error)) << error;
    return image;
}

// Levels to round-trip: empty, a spread of codes, families in odd shapes, enemies in odd slots.
std::vector<Image> samples() {
    std::vector<Image> out;
    out.push_back(level::new_image());
    Image spread = level::new_image();
    uint32_t seed = 12345;
    const int codes[] = {-1, 41, 139, 174, 175, 192, 196, 205, 223, 273, 274, 285, 316, 322, 338, 412, 438, 439, 510, 1, 32};
    for (int w = 0; w < level::cells; ++w) {
        seed = seed * 1664525u + 1013904223u;
        spread[w] = codes[(seed >> 16) % (sizeof codes / sizeof codes[0])];
    }
    spread[level::ncount_word] = 300;
    level::set_slot(spread, 0, {13, 0, 99, -1, -1});
    level::set_slot(spread, 300, {2, 98, 5, 3, 5});
    level::set_slot(spread, 7, {-1, 4, -1, -1, -1});  // an empty type with a stray word
    out.push_back(spread);
    for (const char* family : {"meadow", "ashlar", "deeprock"}) {
        std::vector<std::string> rows;
        for (int y = 0; y < 100; ++y) {
            std::string r;
            for (int x = 0; x < 100; ++x) r += ((x * 7 + y * 3) % 11 < 6 || y > 95) ? 'F' : '.';
            rows.push_back(r);
        }
        out.push_back(parse_ok(source(std::string("F ") + family + "\n", rows)));
    }
    return out;
}

TEST(LevelSource, EveryImageComesBackExactly) {
    for (const Image& image : samples()) {
        std::string text;
        ASSERT_TRUE(lvtool::format_source(image, text));
        EXPECT_EQ(parse_ok(text), image);
        std::string again;
        ASSERT_TRUE(lvtool::format_source(image, again, text));  // with its own legend
        EXPECT_EQ(again, text);
    }
}

TEST(LevelSource, ShippedSourcesComeBackWordForWord) {
    for (int n = 1; n <= 3; ++n) {
        const std::string path = std::string(LEVELS_DIR) + "/level" + std::to_string(n) + ".txt";
        const std::string text = read_text(path);
        ASSERT_FALSE(text.empty()) << path;
        std::string dumped;
        ASSERT_TRUE(lvtool::format_source(parse_ok(text), dumped, text));
        EXPECT_EQ(dumped, text) << path;
    }
}

// A level with more kinds of cell than the legend has characters (any level the game loads) is
// written with its map as cell codes, and comes back exactly.
TEST(LevelSource, MoreCodesThanCharactersComeBackAsCells) {
    Image image = level::new_image();
    for (int c = 175; c <= 510; ++c) image[c] = c;  // every tile once, in a scatter no family shape fits
    for (int w = 0; w < level::cells; w += 2) image[w] = level::empty;
    Image some = level::new_image();
    for (int c = 0; c < 120; ++c) some[c * 50] = 175 + c;  // 120 kinds, as a level of the game may have
    for (const Image& i : {image, some}) {
        std::string text;
        ASSERT_TRUE(lvtool::format_source(i, text));
        EXPECT_NE(text.find("\ncells\n"), std::string::npos);
        EXPECT_EQ(parse_ok(text), i);
    }
}

TEST(LevelSource, FamilyCellsTakeTheirShapeFromTheirNeighbours) {
    // Meadow: a 4 x 3 block, a lone cell, a column, a one-high ledge and a step; an ashlar step.
    const Image image = parse_ok(source("M meadow\nA ashlar\n", {
        row(),
        row(".MMMM.M.M.MMM"),
        row(".MMMM...M......AA"),
        row(".MMMM...M......AAA"),
        row(),
        row(),
        row(".....MM"),
        row("...MMMM"),
        row("...MMMM"),
    }));
    auto at = [&](int x, int y) { return image[level::cell_word(x, y)]; };
    const struct {
        int x, y, code;
    } cases[] = {
        {1, 1, 192}, {2, 1, 193}, {4, 1, 194},      // top row: corner, top, corner
        {1, 2, 195}, {2, 2, 196}, {4, 2, 197},      // middle: side, inside, side
        {1, 3, 198}, {3, 3, 199}, {4, 3, 200},      // bottom row
        {6, 1, 175},                                // a lone block
        {8, 1, 205}, {8, 2, 206}, {8, 3, 207},      // a column: top, middle, bottom
        {10, 1, 208}, {11, 1, 209}, {12, 1, 210},   // a ledge: left end, middle, right end
        {5, 7, 201},                                // inside a step, open only up and to the left
        {15, 2, 322}, {16, 2, 324}, {15, 3, 328}, {16, 3, 329},
        {17, 3, 324},                               // ashlar has no ledge ends: the top's corner
    };
    for (const auto& c : cases) EXPECT_EQ(at(c.x, c.y), c.code) << "cell (" << c.x << ", " << c.y << ")";
}

// A source saved with CRLF line ends (a Windows editor) reads as the same level.
TEST(LevelSource, CrlfLineEndsReadAsPlainOnes) {
    const std::string plain = source("M meadow\nw 273\n", {row("MMM.w"), row("MMM")}, "enemies 1\nslot 1 3 4 5 6 5 # a comment\n");
    std::string crlf;
    for (const char c : plain) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(parse_ok(crlf), parse_ok(plain));
}

TEST(LevelSource, FaultsNameTheLineAndTheCause) {
    const std::string map = "map\n" + [] {
        std::string m;
        for (int y = 0; y < 100; ++y) m += row() + "\n";
        return m;
    }() + "end\n";
    const struct {
        const char* name;
        std::string text, expect;
    } cases[] = {
        {"family unknown", "legend\n= granite\nend\n" + map + "enemies 0\n", "t.txt:2: 'granite' is neither"},
        {"code without picture", "legend\nx 39\nend\n" + map + "enemies 0\n", "t.txt:2: code 39 is not a picture"},
        {"character twice", "legend\n. -1\n. 175\nend\n" + map + "enemies 0\n", "t.txt:3: '.' is in the legend twice"},
        {"legend line shape", "legend\nxx 175\nend\n" + map + "enemies 0\n", "t.txt:2: a legend line is one character"},
        {"legend unended", "legend\n. -1\n", "legend without end"},
        {"short row", source("", {row(), "...."}), "t.txt:6: map row 1 has 4 characters, not 100"},
        {"unknown character", source("", {row("..Q")}), "t.txt:5: 'Q' at column 2 is not in the legend"},
        {"short map", "legend\n. -1\nend\nmap\n" + row() + "\n", "the map needs 100 rows"},
        {"no map", "legend\n. -1\nend\nenemies 0\n", "no map"},
        {"no enemies line", "legend\n. -1\nend\n" + map, "no enemies line"},
        {"enemy count", source("", {}, "enemies 301\n"), "enemies takes the highest slot in use"},
        {"slot words", source("", {}, "enemies 1\nslot 1 3 4 5\n"), "slot takes: number type x y x2 extra"},
        {"slot type", source("", {}, "enemies 1\nslot 1 14 4 5 6 5\n"), "enemy type outside -1..13"},
        {"slot twice", source("", {}, "enemies 2\nslot 1 3 4 5 6 5\nslot 1 3 4 5 6 5\n"), "slot 1 given twice"},
        {"unknown line", source("", {}, "enemies 0\nbonus 5\n"), "unknown line 'bonus 5'"},
        {"words after the slot", source("", {}, "enemies 1\nslot 1 3 4 5 6 5 7\n"),
         "t.txt:107: slot takes: number type x y x2 extra; '7' is left over"},
        {"words after the count", source("", {}, "enemies 1 2\n"), "t.txt:106: enemies takes the highest slot in use, 0..300; '2' is left over"},
        {"binary line", source("", {}, "enemies 0\n\x01\xff\x7f\n"), "t.txt:107: unknown line '\\x01\\xff\\x7f'"},
        {"binary map character", source("", {row("..\x02")}), "t.txt:5: '\\x02' at column 2 is not in the legend"},
        {"binary legend word", "legend\n= gr\x80nite\nend\n" + map + "enemies 0\n", "t.txt:2: 'gr\\x80nite' is neither"},
        {"slot off the map", source("", {}, "enemies 1\nslot 1 3 100 5 6 5\n"), "slot 1 has column 100"},
        {"two enemies lines", source("", {}, "enemies 1\nenemies 2\n"), "t.txt:107: a second enemies line (the first is on line 106)"},
        {"two maps", source("", {}) + map, "a second map (the first is on line 4)"},
        {"two legends", "legend\n. -1\nend\nlegend\nx 175\nend\n" + map + "enemies 0\n", "t.txt:4: a second legend (the first is on line 1)"},
        {"code past 32 bits", "legend\nZ 4294967485\nend\n" + map + "enemies 0\n", "t.txt:2: code 4294967485 is not a picture"},
        {"code not a number", "legend\nZ 17x\nend\n" + map + "enemies 0\n", "t.txt:2: '17x' is not a whole number"},
        {"empty source", "", "t.txt:1: no map"},
        {"long line", source("", {}, "enemies 0\n" + std::string(5000, 'q') + "\n"), "t.txt:107: unknown line '" + std::string(60, 'q') + "...'"},
    };
    for (const auto& c : cases) {
        Image image = level::new_image();
        const Image before = image;
        std::string error;
        EXPECT_FALSE(lvtool::parse_source(c.text, "t.txt", image, error)) << c.name;
        EXPECT_NE(error.find(c.expect), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(image, before) << c.name;
    }
}

}  // namespace
