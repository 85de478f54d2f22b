// built_datafile.h -- the test fixture that loads the real built brastok.dat once for a whole test program
#pragma once

#include "level/catalogue.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace built {

// Loaded by the first suite that needs it and kept until the program ends, as the game keeps it.
inline DATAFILE* data = nullptr;

class BuiltDatafile : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (data) return;
        ASSERT_EQ(install_allegro(SYSTEM_NONE, &errno, atexit), 0);
        set_color_depth(8);
        set_color_conversion(COLORCONV_NONE);
        data = load_datafile(BRASTOK_DAT);
        ASSERT_NE(data, nullptr) << "cannot load " << BRASTOK_DAT;
    }
    static BITMAP* bmp(int i) { return static_cast<BITMAP*>(data[i].dat); }
    static FONT* font_obj(int i) { return static_cast<FONT*>(data[i].dat); }
    static const RGB* pal(int i) { return static_cast<const RGB*>(data[i].dat); }
};

// The rows of a bitmap holding any ink (non-0 pixel), top to bottom.
inline std::vector<int> ink_rows(BITMAP* b) {
    std::vector<int> rows;
    for (int y = 0; y < b->h; ++y)
        for (int x = 0; x < b->w; ++x)
            if (getpixel(b, x, y) != 0) {
                rows.push_back(y);
                break;
            }
    return rows;
}

}  // namespace built
