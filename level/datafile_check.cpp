// datafile_check.cpp -- loads brastok.dat and checks that every object has the kind the catalogue fixes
#include "level/datafile_check.h"

#include "level/catalogue.h"

#include <cstdio>

namespace level {

namespace {

int type_of(Kind k) {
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

DATAFILE* load_checked_datafile(const char* path, char* message, std::size_t size) {
    DATAFILE* d = load_datafile(path);
    if (!d) {
        std::snprintf(message, size, "%s: missing or not a data file", path);
        return nullptr;
    }
    int count = 0;
    while (d[count].type != DAT_END) ++count;
    for (int i = 0; i < obj::count; ++i) {
        const Kind want = kind_of(i);
        if (i >= count || d[i].type != type_of(want)) {
            std::snprintf(message, size, "%s: object %d is %s, it must be a %s", path, i,
                          i >= count ? "missing" : "of another kind", kind_name(want));
            unload_datafile(d);
            return nullptr;
        }
    }
    return d;
}

}  // namespace level
