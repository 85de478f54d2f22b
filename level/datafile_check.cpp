// datafile_check.cpp -- brastok.dat opened safely: its layout checked first, then every object's kind
#include "level/datafile_check.h"

#include "level/catalogue.h"
#include "level/datafile_structure.h"
#include "level/regular_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace level {

namespace {

// Gives the library's object type each catalogue kind must carry. The closing DAT_END is only
// reached for a kind outside the switch, and it can match no object the loops below inspect,
// because both loops stop at DAT_END before calling the check.
int datafile_type(Kind k) {
    switch (k) {
    case Kind::bitmap: return DAT_BITMAP;
    case Kind::palette: return DAT_PALETTE;
    case Kind::font: return DAT_FONT;
    case Kind::sample: return DAT_SAMPLE;
    case Kind::midi: return DAT_MIDI;
    }
    return DAT_END;
}

}  // namespace

Status check_datafile(const DATAFILE* file) {
    if (!file) return failure("brastok.dat: missing, or not a data file");
    // Used for the required objects and the optional backdrops alike: the object's type must match
    // its catalogue kind, and a bitmap must also have a colour depth of 8.
    auto check_object = [file](int k) -> Status {
        const Kind kind = kind_of(k);
        if (file[k].type != datafile_type(kind)) return failure("brastok.dat: object %d is not a %s", k, kind_name(kind));
        if (kind == Kind::bitmap && bitmap_color_depth(static_cast<BITMAP*>(file[k].dat)) != 8)
            return failure("brastok.dat: bitmap %d is not in 256 colours", k);
        return {};
    };
    for (int k = 0; k < obj::count; ++k) {
        // An end marker before obj::count means the file is short, and k is then the number of
        // objects it has. For example, an end marker at index 500 reports 500 objects.
        if (file[k].type == DAT_END)
            return failure("brastok.dat: has %d objects, %d are needed", k, obj::count);
        if (const Status st = check_object(k); !st.ok) return st;
    }
    // Levels 2 and 3's own backdrops are optional; where the file has them they are held to their kind.
    for (int k = obj::count; k < obj::count_with_backdrops && file[k].type != DAT_END; ++k)
        if (const Status st = check_object(k); !st.ok) return st;
    return {};
}

Status open_datafile(const char* path, DATAFILE*& out) {
    int fd = -1;
    const Status opened = open_regular(path, fd);
    if (!opened.ok) return failure("%s: %s", path, opened.text.c_str());
    std::vector<unsigned char> bytes;
    unsigned char block[65536];
    ssize_t got = 0;
    while ((got = read(fd, block, sizeof block)) > 0) bytes.insert(bytes.end(), block, block + got);
    // errno is saved before close, which may change it. It is only used when the last read
    // returned -1.
    const int read_errno = errno;
    close(fd);
    if (got < 0) return failure("%s: cannot read: %s", path, std::strerror(read_errno));
    // The library's loader only runs on bytes whose every size and kind passed the structural
    // check.
    const Status layout = check_datafile_bytes(path, bytes.data(), bytes.size());
    if (!layout.ok) return layout;

    DATAFILE* file = load_datafile(path);
    if (!file) return failure("%s: cannot load: %s", path, allegro_error[0] ? allegro_error : "unknown fault");
    const Status kinds = check_datafile(file);
    // On a failed kind check the loaded file is freed and `out` keeps whatever the caller had in
    // it.
    if (!kinds.ok) {
        unload_datafile(file);
        return kinds;
    }
    out = file;
    return {};
}

DATAFILE* open_datafile_for_tool(const char* tool, const char* path) {
    // SYSTEM_NONE starts the library with no display. The library stores its error code in errno.
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
        std::fprintf(stderr, "%s: cannot start the graphics library\n", tool);
        return nullptr;
    }
    // An 8-bit depth with no colour conversion keeps bitmaps at the depth they are stored in, so
    // check_datafile tests the file's own pixels.
    set_color_depth(8);
    set_color_conversion(COLORCONV_NONE);
    DATAFILE* data = nullptr;
    const Status st = open_datafile(path, data);
    if (!st.ok) {
        std::fprintf(stderr, "%s: %s\n", tool, st.text.c_str());
        return nullptr;
    }
    return data;
}

}  // namespace level
