// level_file.cpp -- the one reader and writer of level files, with the checks that keep readers inside their tables
#include "level_file.h"

#include "atomic_write.h"
#include "catalogue.h"
#include "regular_file.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace level {

namespace {

// Prefixes a message with the file it is about.
Status about(const char* path, const Status& inner) {
    // An ok status is passed through as it is, so a sound file costs no formatting.
    if (inner.ok) return inner;
    return failure("%s: %s", path, inner.text.c_str());
}

}  // namespace

// The message is formatted twice: once into no buffer to learn its length, then for real. The
// second pass needs `again` because the first pass uses up `args`. A negative or zero length
// leaves `text` empty.
Status failure(const char* format, ...) {
    Status s;
    s.ok = false;
    va_list args, again;
    va_start(args, format);
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    if (length > 0) {
        // vsnprintf writes a terminating zero, so the buffer gets one byte more; the resize after
        // it drops that byte.
        s.text.resize(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(s.text.data(), s.text.size(), format, again);
        s.text.resize(static_cast<std::size_t>(length));
    }
    va_end(again);
    return s;
}

Placement slot(const Image& image, int i) {
    return {image[slot_word(i, 0)], image[slot_word(i, 1)], image[slot_word(i, 2)],
            image[slot_word(i, 3)], image[slot_word(i, 4)]};
}

void set_slot(Image& image, int i, const Placement& p) {
    image[slot_word(i, 0)] = p.type;
    image[slot_word(i, 1)] = p.x;
    image[slot_word(i, 2)] = p.y;
    image[slot_word(i, 3)] = p.x2;
    image[slot_word(i, 4)] = p.extra;
}

Image new_image() {
    Image image;
    // fill also sets the enemy count word to -1, so the count is set back to 0 after it.
    image.fill(empty);
    image[ncount_word] = 0;
    return image;
}

Status validate(const Image& image) {
    // Checks run in order: cells, then the count, then each slot. The first fault found is the
    // only one reported.
    for (int x = 0; x < map_size; ++x)
        for (int y = 0; y < map_size; ++y) {
            const int32_t code = image[cell_word(x, y)];
            if (!valid_cell_code(code))
                return failure("cell (%d, %d) holds %d, which is not a picture of the data file", x, y,
                            static_cast<int>(code));
        }
    const int32_t ncount = image[ncount_word];
    if (ncount < 0 || ncount > max_ncount)
        return failure("enemy count %d is outside 0..%d", static_cast<int>(ncount), max_ncount);
    for (int i = 0; i < slots; ++i) {
        const int32_t type = image[slot_word(i, 0)];
        if (type < empty || type >= enemy_types)
            return failure("enemy slot %d has type %d, outside -1..%d", i, static_cast<int>(type),
                        enemy_types - 1);
        // Every coordinate is a column or row of the map; -1 only where the editor leaves one unset:
        // anywhere in an empty slot, and in the patrol end it still waits for.
        static constexpr std::array<const char*, slot_words> word_names = {"type", "column", "row",
                                                                           "second column", "second row"};
        for (int k = 1; k < slot_words; ++k) {
            const int32_t v = image[slot_word(i, k)];
            // In an occupied slot, column and row (k 1 and 2) must be 0..99, while words 3 and 4
            // may still be -1. For example, type 3 with column -1 fails, but type 3 with second
            // column -1 passes. In an empty slot every word may be -1.
            const int32_t lowest = type != empty && k <= 2 ? 0 : empty;
            if (v < lowest || v >= map_size)
                return failure("enemy slot %d has %s %d, outside %d..%d", i, word_names[k], static_cast<int>(v),
                            static_cast<int>(lowest), map_size - 1);
        }
    }
    return {};
}

void encode(const Image& image, unsigned char* bytes) {
    for (int i = 0; i < fsize; ++i) {
        // Each word goes through uint32_t so the shifts are well defined for negative words; -1 is
        // written as four 0xff bytes, lowest byte first.
        const auto w = static_cast<uint32_t>(image[i]);
        bytes[4 * i] = static_cast<unsigned char>(w);
        bytes[4 * i + 1] = static_cast<unsigned char>(w >> 8);
        bytes[4 * i + 2] = static_cast<unsigned char>(w >> 16);
        bytes[4 * i + 3] = static_cast<unsigned char>(w >> 24);
    }
}

void decode(const unsigned char* bytes, Image& image) {
    for (int i = 0; i < fsize; ++i) {
        // This is the inverse of encode: byte 4i is the lowest byte of word i.
        const uint32_t w = uint32_t{bytes[4 * i]} | uint32_t{bytes[4 * i + 1]} << 8 |
                           uint32_t{bytes[4 * i + 2]} << 16 | uint32_t{bytes[4 * i + 3]} << 24;
        image[i] = static_cast<int32_t>(w);
    }
}

Status read_file(const char* path, Image& out) {
    // The buffer is static and shared by every call, which keeps 46 KB off the stack.
    static unsigned char bytes[file_bytes + 1];  // one spare byte tells a long file from an exact one
    int fd = -1;
    const Status opened = open_regular(path, fd);
    if (!opened.ok) return failure("%s: %s", path, opened.text.c_str());
    std::size_t got = 0;
    ssize_t n = 0;
    while (got < sizeof bytes && (n = ::read(fd, bytes + got, sizeof bytes - got)) > 0) got += static_cast<std::size_t>(n);
    // errno is saved because close may overwrite it before it is reported.
    const int saved_errno = errno;
    close(fd);
    if (n < 0) return failure("%s: cannot read: %s", path, std::strerror(saved_errno));
    // Only the spare byte can make got exceed file_bytes.
    if (got > static_cast<std::size_t>(file_bytes))
        return failure("%s: not a level file: longer than %d bytes", path, file_bytes);
    if (got != static_cast<std::size_t>(file_bytes))
        return failure("%s: not a level file: %zu bytes long, a level file has exactly %d bytes", path,
                    got, file_bytes);
    // The file is decoded into a scratch image first, so a file that fails validation leaves `out`
    // untouched.
    static Image image;
    decode(bytes, image);
    const Status checked = about(path, validate(image));
    if (checked.ok) out = image;
    return checked;
}

Status write_file(const char* path, const Image& image) {
    static unsigned char bytes[file_bytes];
    encode(image, bytes);
    return write_atomically(path, bytes, sizeof bytes);
}

}  // namespace level
