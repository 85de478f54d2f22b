// datafile_damage_test.cpp -- damaged copies of the built brastok.dat: refused with a message, never a crash
#include "level/datafile_check.h"
#include "level/datafile_structure.h"
#include "tests/support/temp_files.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using test_files::Bytes;

// How a child that opened a data file ended.
enum class Outcome { loaded, refused, unnamed, crashed, hung };

// Tests compare outcomes through these strings with EXPECT_STREQ, so a failure prints the
// outcome's name rather than an enum number.
const char* outcome_name(Outcome o) {
    switch (o) {
    case Outcome::loaded: return "loaded";
    case Outcome::refused: return "refused with a message";
    case Outcome::unnamed: return "refused without a one-line message naming the file";
    case Outcome::crashed: return "crashed";
    case Outcome::hung: return "hung";
    }
    // Reached only by a value outside the five enumerators.
    return "?";
}

// Each test writes its bytes to a file in its own temporary folder and opens that file in a forked
// child. The unchanged bytes in `good` are read once and shared by every test.
class DamagedDatafile : public ::testing::Test {
protected:
    // The 100000-byte floor keeps `n - 50000` in the cut list from wrapping below zero and keeps
    // `n / 2` far past the header.
    static void SetUpTestSuite() {
        good = test_files::read_bytes(BRASTOK_DAT);
        ASSERT_GT(good.size(), 100000u) << BRASTOK_DAT;
    }
    void write(const Bytes& bytes) { test_files::write_bytes(path, bytes); }

    // Opens the file in a child, so that a crash in the loader fails the case instead of the test program.
    Outcome open_in_child() {
        // The library is installed and the file opened only in the child. A crash, a hang or a
        // leftover library state ends with that process, and the parent only reads its exit
        // status.
        const pid_t pid = fork();
        if (pid == 0) {
            // SIGALRM's default action ends the process, and the parent reads that signal as a
            // hang.
            alarm(20);  // a loader waiting on a pipe shows as a hang
            // The exit codes are 0 for loaded and 8 for loaded with no data. 3 is a named one-line
            // refusal, 7 is any other refusal and 9 means the library could not start.
            if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) _exit(9);
            // Eight-bit depth with no colour conversion loads bitmaps with their stored palette
            // indexes.
            set_color_depth(8);
            set_color_conversion(COLORCONV_NONE);
            DATAFILE* data = nullptr;
            const level::Status st = level::open_datafile(path.c_str(), data);
            if (st.ok) _exit(data ? 0 : 8);
            // A refusal is one line that names the file.
            const bool named = std::strncmp(st.text.c_str(), path.c_str(), path.size()) == 0;
            // `named` needs the message to begin with the whole path. For example, "<path>: wrong
            // magic" on one line exits 3, and the same text with a newline exits 7.
            _exit(named && !std::strchr(st.text.c_str(), '\n') ? 3 : 7);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        // SIGALRM can only come from the alarm above, so it means hung; any other signal, such as
        // a segmentation fault, counts as a crash.
        if (WIFSIGNALED(status)) return WTERMSIG(status) == SIGALRM ? Outcome::hung : Outcome::crashed;
        if (WEXITSTATUS(status) == 0) return Outcome::loaded;
        if (WEXITSTATUS(status) == 3) return Outcome::refused;
        if (WEXITSTATUS(status) == 7) return Outcome::unnamed;
        // Exit codes 8, 9 or anything unexpected fail the test and also report `crashed`, so the
        // caller's comparison fails too.
        ADD_FAILURE() << "child ended with status " << WEXITSTATUS(status);
        return Outcome::crashed;
    }

    // Offset of the size words of the first chunk of type `id`, after the header.
    static std::size_t chunk_size_at(const char* id) {
        // The search starts past the 12-byte header of three 32-bit words and takes the first
        // place the four id bytes appear. Adding 4 steps over the id to the chunk's first size
        // word.
        const auto at = std::search(good.begin() + 12, good.end(), id, id + 4);
        return static_cast<std::size_t>(at - good.begin()) + 4;
    }

    static void put32(Bytes& b, std::size_t at, uint32_t v) {
        // Writes big-endian, most significant byte first: v = 0x01020304 becomes the bytes 01 02
        // 03 04.
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(v >> (24 - 8 * i));
    }

    // Read once in SetUpTestSuite. Tests copy it before damaging it, so it stays unchanged between
    // cases.
    static Bytes good;
    test_files::TempFolder dir{"datafile_damage"};
    std::string path = dir.file("brastok.dat");
};

Bytes DamagedDatafile::good;

// This is the baseline for every other case: the in-memory check and the child's loader both
// accept the untouched bytes.
TEST_F(DamagedDatafile, TheBuiltFileLoads) {
    write(good);
    EXPECT_EQ(open_in_child(), Outcome::loaded);
    EXPECT_TRUE(level::check_datafile_bytes("brastok.dat", good.data(), good.size()).ok);
}

TEST_F(DamagedDatafile, CutAnywhereIsRefused) {
    const std::size_t n = good.size();
    // Cut 0 is an empty file, and 4, 8, 11 and 12 cut inside or just after the header words. The
    // other cuts fall inside objects, and n - 1 drops only the final byte.
    for (std::size_t cut : {std::size_t{0}, std::size_t{4}, std::size_t{8}, std::size_t{11}, std::size_t{12},
                            std::size_t{40}, std::size_t{1000}, std::size_t{10000}, std::size_t{100000},
                            std::size_t{300000}, n / 2, n - 50000, n - 1000, n - 1}) {
        write(Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut)));
        EXPECT_STREQ(outcome_name(open_in_child()), outcome_name(Outcome::refused)) << "cut to " << cut << " bytes";
    }
}

TEST_F(DamagedDatafile, BrokenLayoutIsRefusedWithItsFault) {
    // `bmp` and `font` are the offsets of each chunk's first size word. In the table, +4 is the
    // second size word, +8 and +13 fall in the body and -4 is the type id itself.
    const std::size_t bmp = chunk_size_at("BMP ");
    const std::size_t font = chunk_size_at("FONT");
    // Offsets 0, 4 and 8 are the outer magic, the inner magic and the object count. The file holds
    // 545 objects, so a count of 546 runs out at object 545.
    const struct {
        const char* name;
        std::size_t at;
        uint32_t value;
        const char* fault;
    } cases[] = {
        {"wrong magic", 0, 0x786c682e, "wrong magic"},
        {"packed file", 0, 0x736c6821, "wrong magic"},
        {"inner magic", 4, 0, "wrong magic"},
        {"no objects", 8, 0, "has 0 objects"},
        {"one object short", 8, 542, "has 542 objects"},
        {"count past the end", 8, 546, "cut short at object 545"},
        {"huge count", 8, 0xffffffff, "objects, 543 are needed"},
        {"chunk past the end", bmp, 0x7fffffff, "packed"},
        {"both sizes past the end", bmp, 0x7fffffff, "runs past the end"},
        {"packed chunk", bmp + 4, 0xfffffff0, "packed"},
        {"bitmap wider than its pixels", bmp + 8, 0x00087fff, "pixels do not fill"},
        {"bitmap in other colours", bmp + 8, 0x00200000, "256 colours"},
        {"font range too long", font + 13, 0x7fffffff, "more characters than it holds"},
        {"property past the end", 20, 0x7fffffff, "property of object 0"},
        {"object of another kind", bmp - 4, 0x50414c20, "object 0 is not a bitmap"},
    };
    for (const auto& c : cases) {
        Bytes b = good;
        put32(b, c.at, c.value);
        // This one case needs both size words damaged; matching on its name lets the table keep
        // one word per entry.
        if (std::strcmp(c.name, "both sizes past the end") == 0) put32(b, c.at + 4, c.value);
        // The in-memory check gives the exact fault text. The same bytes are then written and
        // opened in a child to confirm that the real loader refuses them with a named one-line
        // message.
        const level::Status st = level::check_datafile_bytes("brastok.dat", b.data(), b.size());
        EXPECT_FALSE(st.ok) << c.name;
        EXPECT_NE(std::string(st.text).find(c.fault), std::string::npos) << c.name << ": " << st.text;
        write(b);
        EXPECT_STREQ(outcome_name(open_in_child()), outcome_name(Outcome::refused)) << c.name;
    }
}

// Where each object's chunk starts, and where the last one ends.
std::vector<std::size_t> object_starts(const Bytes& b) {
    // Reads big-endian, the same layout `put32` writes. Nothing is bounds-checked, so this is
    // meant for well-formed bytes such as `good`.
    auto get32 = [&b](std::size_t at) {
        return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | uint32_t(b[at + 3]);
    };
    const uint32_t count = get32(8);
    std::vector<std::size_t> starts;
    // The first object follows the 12-byte header. The returned vector has `count + 1` entries,
    // the last being where the final object ends.
    std::size_t at = 12;
    for (uint32_t k = 0; k < count; ++k) {
        starts.push_back(at);
        while (get32(at) == 0x70726f70) at += 12 + get32(at + 8);  // "prop": its id, length and text
        at += 12 + get32(at + 4);                                    // the type, both sizes and the body
    }
    starts.push_back(at);
    return starts;
}

TEST_F(DamagedDatafile, TheOptionalBackdropsMayBeLeftOutButNotReplacedByAnotherKind) {
    const std::vector<std::size_t> starts = object_starts(good);
    // 546 entries means 545 objects plus the end offset, and that end equals the file size, so
    // nothing trails the last object.
    ASSERT_EQ(starts.size(), 546u);
    ASSERT_EQ(starts.back(), good.size());
    // The required objects alone: a data file as it was before the levels had backdrops of their own.
    Bytes required(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(starts[543]));
    put32(required, 8, 543);
    write(required);
    EXPECT_STREQ(outcome_name(open_in_child()), outcome_name(Outcome::loaded));
    // A font chunk where level 2's backdrop belongs.
    Bytes font_after = required;
    // Subtracting 4 moves back from the size word to the chunk's type id. The copy therefore
    // starts at the type and leaves out any properties in front of it.
    const std::size_t font = chunk_size_at("FONT") - 4;
    std::size_t font_end = font;
    // Finds the object whose span holds that type id; its end is the next object's start. If none
    // is found, font_end stays at `font` and nothing is copied.
    for (std::size_t k = 0; k < 543; ++k)
        if (starts[k] <= font && font < starts[k + 1]) font_end = starts[k + 1];
    font_after.insert(font_after.end(), good.begin() + static_cast<std::ptrdiff_t>(font),
                      good.begin() + static_cast<std::ptrdiff_t>(font_end));
    // The appended chunk becomes object 543, the slot of level 2's backdrop, which the checker
    // requires to be a bitmap.
    put32(font_after, 8, 544);
    const level::Status st = level::check_datafile_bytes("brastok.dat", font_after.data(), font_after.size());
    EXPECT_FALSE(st.ok);
    EXPECT_NE(std::string(st.text).find("object 543 is not a bitmap"), std::string::npos) << st.text;
    write(font_after);
    EXPECT_STREQ(outcome_name(open_in_child()), outcome_name(Outcome::refused));
}

TEST_F(DamagedDatafile, BytesAfterTheLastObjectAreRefused) {
    // Zero bytes are appended, so the last object and the count stay intact and only the trailing
    // bytes differ.
    for (std::size_t more : {1, 4, 1000}) {
        Bytes b = good;
        b.resize(b.size() + more, 0);
        write(b);
        EXPECT_STREQ(outcome_name(open_in_child()), outcome_name(Outcome::refused)) << more << " bytes more";
    }
}

// Random damage: a few bytes changed anywhere. Damage to pixels or sound still loads; damage to
// the layout is refused; nothing may crash.
TEST_F(DamagedDatafile, RandomDamageNeverCrashes) {
    // A fixed seed gives the same damage on every run with a given standard library, so a reported
    // trial number can be replayed.
    std::mt19937 rng(20261217);
    std::uniform_int_distribution<std::size_t> offset(0, good.size() - 1);
    std::uniform_int_distribution<int> byte(0, 255), how_many(1, 4);
    int refused = 0;
    for (int trial = 0; trial < 100; ++trial) {
        Bytes b = good;
        // Half the trials aim at the first 4 KB, where the headers are dense.
        const std::size_t limit = trial % 2 ? good.size() : 4096;
        // One to four bytes are set, and two picks may hit the same offset.
        for (int k = how_many(rng); k > 0; --k) b[offset(rng) % limit] = static_cast<unsigned char>(byte(rng));
        write(b);
        const Outcome o = open_in_child();
        EXPECT_TRUE(o == Outcome::loaded || o == Outcome::refused) << "trial " << trial << ": " << outcome_name(o);
        refused += o == Outcome::refused;
    }
    // Over 100 trials at least one change must reach the layout; otherwise the trials would only
    // be testing pixels and sound.
    EXPECT_GT(refused, 0);
}

TEST_F(DamagedDatafile, OnlyARegularFileIsOpened) {
    // A FIFO with no writer would block an opener, and the child's alarm would report that as
    // hung.
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    EXPECT_STREQ(outcome_name(open_in_child()), outcome_name(Outcome::refused)) << "a named pipe";
    fs::remove(path);
    // The same path is tried as a named pipe, then a directory, then missing; each must be refused
    // with the named message.
    fs::create_directory(path);
    EXPECT_STREQ(outcome_name(open_in_child()), outcome_name(Outcome::refused)) << "a folder";
    fs::remove(path);
    EXPECT_STREQ(outcome_name(open_in_child()), outcome_name(Outcome::refused)) << "nothing there";
}

}  // namespace
