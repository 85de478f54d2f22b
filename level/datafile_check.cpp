// datafile_check.cpp -- checks that a loaded brastok.dat has every object of the kind the catalogue fixes
#include "level/datafile_check.h"

#include "level/catalogue.h"

#include <cstdio>

namespace level {

namespace {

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
    for (int k = 0; k < obj::count; ++k) {
        if (file[k].type == DAT_END)
            return failure("brastok.dat: has %d objects, %d are needed", k, obj::count);
        const Kind kind = kind_of(k);
        if (file[k].type != datafile_type(kind))
            return failure("brastok.dat: object %d is not a %s", k, kind_name(kind));
        if (kind == Kind::bitmap && bitmap_color_depth(static_cast<BITMAP*>(file[k].dat)) != 8)
            return failure("brastok.dat: bitmap %d is not in 256 colours", k);
    }
    return {};
}

}  // namespace level
