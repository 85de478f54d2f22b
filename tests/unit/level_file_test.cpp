// level_file_test.cpp -- the level file: byte layout, round trips, rejection of damaged files, safe saving
#include "level/level_file.h"
#include "tests/support/level_bytes.h"
#include "tests/support/temp_files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using test_files::Bytes;
using test_files::TempFolder;
using test_files::encoded;
using test_files::read_bytes;
using test_files::write_bytes;

// Reads word `word` as four little-endian bytes from byte 4 * word, combining them unsigned before
// the cast, so that ff ff ff ff becomes -1. For example, 2c 01 00 00 gives 300.
int32_t word_at(const Bytes& b, int word) {
    return static_cast<int32_t>(uint32_t{b[4 * word]} | uint32_t{b[4 * word + 1]} << 8 |
                                uint32_t{b[4 * word + 2]} << 16 | uint32_t{b[4 * word + 3]} << 24);
}

// A level with something in every region of the file: cells at both ends, slot 0 and slot 300.
level::Image sample_level() {
    // Sets the four corner cells and one inner cell, the count, and slots 0, 1 and 300; slot 1's
    // patrol end is -1, -1.
    level::Image image = level::new_image();
    image[level::cell_word(0, 0)] = 175;
    image[level::cell_word(0, 99)] = 41;
    image[level::cell_word(99, 0)] = 139;
    image[level::cell_word(99, 99)] = 510;
    image[level::cell_word(40, 90)] = 273;
    image[level::ncount_word] = 300;
    level::set_slot(image, 0, {2, 10, 20, 15, 20});
    level::set_slot(image, 1, {13, 3, 4, -1, -1});
    level::set_slot(image, 300, {0, 99, 98, 97, 98});
    return image;
}

}  // namespace

TEST(LevelFile, LayoutIsLittleEndianColumnsThenCountThenSlots) {
    TempFolder dir;
    const std::string path = dir.file("a.lvx");
    ASSERT_TRUE(level::write_file(path.c_str(), sample_level()).ok);
    const auto b = read_bytes(path);
    // 10000 cells, one count word and 301 slots of 5 words make 11506 words, and 11506 × 4 bytes =
    // 46024.
    ASSERT_EQ(b.size(), 46024u);
    EXPECT_EQ(word_at(b, 0), 175);
    EXPECT_EQ(word_at(b, 99), 41);         // column 0's rows are consecutive
    EXPECT_EQ(word_at(b, 9900), 139);      // column 99, row 0
    EXPECT_EQ(word_at(b, 40 * 100 + 90), 273);
    EXPECT_EQ(word_at(b, 10000), 300);     // ncount
    // Slot s, field f lies at word 10001 + 5s + f, so slot 300 starts at 11501 and slot 1's third
    // field, x2, is word 10009.
    EXPECT_EQ(word_at(b, 10001), 2);       // slot 0 type
    EXPECT_EQ(word_at(b, 10005), 20);      // slot 0 extra
    EXPECT_EQ(word_at(b, 11501), 0);       // slot 300 type
    EXPECT_EQ(word_at(b, 11505), 98);      // slot 300 extra, the last word
    EXPECT_EQ(b[40000], 0x2c);             // 300 = 0x12c, low byte first
    EXPECT_EQ(b[40001], 0x01);
    EXPECT_EQ(b[4 * 10009 + 3], 0xff);     // slot 1 x2 = -1, two's complement
}

TEST(LevelFile, RoundTripKeepsEveryByte) {
    TempFolder dir;
    const std::string a = dir.file("a.lvx"), b = dir.file("b.lvx");
    ASSERT_TRUE(level::write_file(a.c_str(), sample_level()).ok);
    level::Image read = level::new_image();
    ASSERT_TRUE(level::read_file(a.c_str(), read).ok);
    EXPECT_EQ(read, sample_level());
    ASSERT_TRUE(level::write_file(b.c_str(), read).ok);
    // Reading the file and writing it again must give the same bytes, not just an equal image.
    EXPECT_EQ(read_bytes(a), read_bytes(b));
}

TEST(LevelFile, NewLevelIsAllEmptyWithCountZero) {
    TempFolder dir;
    const std::string path = dir.file("new.lvx");
    ASSERT_TRUE(level::write_file(path.c_str(), level::new_image()).ok);
    const auto b = read_bytes(path);
    ASSERT_EQ(b.size(), 46024u);
    // A new image is -1 in every word except the count, which is 0.
    for (int w = 0; w < level::fsize; ++w) ASSERT_EQ(word_at(b, w), w == 10000 ? 0 : -1) << "word " << w;
}

TEST(LevelFile, DamagedFilesAreRejectedAndLeaveTheModelAlone) {
    struct Case {
        const char* what;
        // For length cases the whole encoded image is cut short, or padded with zero bytes when
        // longer.
        int word;         // word to spoil, or -1 to change the length instead
        int32_t value;
        int length;
        const char* fault;  // part of the message
    };
    const Case cases[] = {
        {"empty file", -1, 0, 0, "0 bytes long"},
        {"100 bytes", -1, 0, 100, "100 bytes long"},
        {"one byte short", -1, 0, 46023, "46023 bytes long"},
        {"one byte long", -1, 0, 46025, "longer than"},
        {"count 301", 10000, 301, 0, "enemy count 301"},
        {"count -1", 10000, -1, 0, "enemy count -1"},
        {"type 14", level::slot_word(7, 0), 14, 0, "slot 7 has type 14"},
        {"type -2", level::slot_word(300, 0), -2, 0, "slot 300 has type -2"},
        {"font code", level::cell_word(3, 4), 39, 0, "cell (3, 4) holds 39"},
        {"palette code", level::cell_word(5, 6), 138, 0, "holds 138"},
        {"code past the tiles", level::cell_word(99, 99), 511, 0, "holds 511"},
        {"code -2", level::cell_word(0, 0), -2, 0, "holds -2"},
        {"column far left", level::slot_word(0, 1), INT32_MIN, 0, "slot 0 has column -2147483648, outside 0..99"},
        {"column past the map", level::slot_word(300, 1), 100, 0, "slot 300 has column 100"},
        {"row far down", level::slot_word(0, 2), INT32_MAX, 0, "slot 0 has row 2147483647"},
        {"enemy with no column", level::slot_word(0, 1), -1, 0, "slot 0 has column -1"},
        {"enemy with no row", level::slot_word(1, 2), -1, 0, "slot 1 has row -1"},
        {"patrol end past the map", level::slot_word(0, 3), 100, 0, "slot 0 has second column 100"},
        {"patrol end far left", level::slot_word(0, 3), -2, 0, "slot 0 has second column -2, outside -1..99"},
        {"patrol row past the map", level::slot_word(300, 4), INT32_MAX, 0, "slot 300 has second row"},
        {"empty slot with a stray word", level::slot_word(5, 2), 1000, 0, "slot 5 has row 1000"},
    };
    TempFolder dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.file("bad.lvx");
        level::Image spoiled = sample_level();
        // The sample has count 300, so every slot, including slot 5, is checked.
        if (c.word >= 0) spoiled[c.word] = c.value;
        Bytes bytes = encoded(spoiled);
        if (c.word < 0) bytes.resize(c.length, 0);
        write_bytes(path, bytes);
        level::Image model = level::new_image();
        const level::Status st = level::read_file(path.c_str(), model);
        EXPECT_FALSE(st.ok);
        // Each message must name the path and the fault on a single line, and the model passed in
        // must be left exactly as it was.
        EXPECT_NE(std::string(st.text).find(path), std::string::npos) << st.text;
        EXPECT_NE(std::string(st.text).find(c.fault), std::string::npos) << st.text;
        EXPECT_EQ(std::string(st.text).find('\n'), std::string::npos);
        EXPECT_EQ(model, level::new_image());
    }
}

// The values the editor writes: a patrol end still pending (-1), both ends on the map's edges, and an
// empty slot that kept a word in the map's range.
TEST(LevelFile, SlotValuesTheEditorWritesAreAccepted) {
    level::Image image = sample_level();
    // Ends on the map's edges (columns 0 and 99), a pending end of -1, and an empty slot that kept
    // column 4 must all pass.
    level::set_slot(image, 2, {5, 0, 0, 99, 0});
    level::set_slot(image, 3, {7, 99, 99, 0, 99});
    level::set_slot(image, 4, {-1, 4, -1, -1, -1});
    EXPECT_TRUE(level::validate(image).ok) << level::validate(image).text;
}

TEST(LevelFile, EveryPictureCodeIsAccepted) {
    level::Image image = level::new_image();
    int x = 0, y = 0;
    // Codes 0 to 510 except 39, 40 and 138 make 508 codes. They fill cells down each column,
    // wrapping at row 100, so they cover columns 0 to 4 and rows 0 to 7 of column 5.
    for (int code = 0; code <= 510; ++code) {
        if (code == 39 || code == 40 || code == 138) continue;
        image[level::cell_word(x, y)] = code;
        if (++y == 100) { y = 0; ++x; }
    }
    EXPECT_TRUE(level::validate(image).ok);
}

// However long the path, the message keeps both the whole path and the fault.
TEST(LevelFile, ALongPathKeepsItsFaultInTheMessage) {
    TempFolder dir;
    std::filesystem::path folder = dir.path();
    // Eight folders of 60 letters each push the path past 500 characters.
    for (int i = 0; i < 8; ++i) folder /= std::string(60, static_cast<char>('a' + i));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "level.lvx").string();
    ASSERT_GT(path.size(), 500u);
    test_files::write_text(path, "short");
    level::Image image = level::new_image();
    const level::Status st = level::read_file(path.c_str(), image);
    EXPECT_FALSE(st.ok);
    // The whole path and the fault must appear in full, with no cutting.
    EXPECT_EQ(st.text, path + ": not a level file: 5 bytes long, a level file has exactly 46024 bytes");
    const level::Status saved = level::write_file((folder / "gone" / "x.lvx").c_str(), image);
    // Saving into a folder that does not exist reports the system's error text.
    EXPECT_NE(saved.text.find("No such file or directory"), std::string::npos) << saved.text;
}

TEST(LevelFile, MissingFileIsReportedByName) {
    level::Image model = sample_level();
    const level::Status st = level::read_file("/nonexistent/dir/level1.lvx", model);
    EXPECT_FALSE(st.ok);
    EXPECT_NE(std::string(st.text).find("/nonexistent/dir/level1.lvx: cannot open"), std::string::npos);
    // A failed open leaves the model untouched.
    EXPECT_EQ(model, sample_level());
}

TEST(LevelFile, FailedSaveLeavesTheOldFileAndNoTemporary) {
    TempFolder dir;
    // A directory in the target's place: the rename fails after the data was written.
    const std::string target = dir.file("level.lvx");
    // A directory in the target's place makes the final rename fail; the directory must survive
    // and must be the folder's only entry, so no temporary is left behind.
    fs::create_directory(target);
    const level::Status st = level::write_file(target.c_str(), sample_level());
    EXPECT_FALSE(st.ok);
    EXPECT_NE(std::string(st.text).find("cannot save"), std::string::npos) << st.text;
    EXPECT_TRUE(fs::is_directory(target));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator{}), 1);

    // A folder that does not exist: nothing can be created.
    EXPECT_FALSE(level::write_file(dir.file("missing/level.lvx").c_str(), sample_level()).ok);
}

TEST(LevelFile, SaveReplacesAnOldFileWholeAndKeepsItsMode) {
    TempFolder dir;
    const std::string path = dir.file("level.lvx");
    // The old file is 50000 bytes, longer than a level file, so a size of exactly 46024 afterwards
    // shows the file was replaced whole and no tail of the old data remains; mode 0640 must be
    // kept too.
    write_bytes(path, Bytes(50000, 7));
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(level::write_file(path.c_str(), sample_level()).ok);
    EXPECT_EQ(fs::file_size(path), 46024u);
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}
