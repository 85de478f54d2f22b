// level_file.h -- the level file: a raw image of 11506 little-endian 32-bit words, read and written here only
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

namespace level {

constexpr int map_size = 100;                 // columns and rows
constexpr int cells = map_size * map_size;    // words 0..9999, cell (x, y) at x * 100 + y
constexpr int slots = 301;                    // enemy slots 0..300
constexpr int slot_words = 5;                 // type, x, y, x2, extra
constexpr int ncount_word = cells;            // word 10000
constexpr int fsize = cells + 1 + slots * slot_words;  // 11506 words
constexpr int file_bytes = fsize * 4;                  // 46024 bytes
constexpr int max_ncount = slots - 1;
constexpr int enemy_types = 14;               // types 0..13; -1 is an empty slot
constexpr int empty = -1;

// One enemy placement as stored in the file; the game's live record starts with these five words.
struct Placement {
    int32_t type = empty, x = empty, y = empty, x2 = empty, extra = empty;
};

// The file image, `lve_fle`: exactly what is on disk, one word per element.
using Image = std::array<int32_t, fsize>;

constexpr int cell_word(int x, int y) { return x * map_size + y; }
constexpr int slot_word(int slot, int k) { return ncount_word + 1 + slot * slot_words + k; }

Placement slot(const Image& image, int i);
void set_slot(Image& image, int i, const Placement& p);

// An image of a new level: every cell and slot empty, `ncount` 0.
Image new_image();

// Outcome of a read, check or write. `text` is a one-line message for the user, empty when ok (an
// outcome that is ok allocates nothing).
struct Status {
    bool ok = true;
    std::string text;
};

// A failed Status whose message is formatted, however long; the attribute lets -Wformat check every call.
[[gnu::format(printf, 1, 2)]] Status failure(const char* format, ...);

// Checks that no value could make a reader index outside the map, the 301 slots or the data file.
Status validate(const Image& image);

// Reads `path` whole and validates it; `out` is changed only when the file is a sound level file.
// Messages name the file and the fault.
Status read_file(const char* path, Image& out);

// Writes the image to `path` whole or not at all (write_atomically in atomic_write.h).
Status write_file(const char* path, const Image& image);

// Little-endian encoding of the image, the file's exact bytes.
void encode(const Image& image, unsigned char* bytes);
void decode(const unsigned char* bytes, Image& image);

}  // namespace level
