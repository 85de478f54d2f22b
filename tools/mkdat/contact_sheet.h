// contact_sheet.h -- one review picture of every bitmap object of brastok.dat, each with its index
#pragma once

#include "tools/datafile/datafile_writer.h"
#include "tools/picture/rgb_image.h"

#include <vector>

namespace mkdat {

struct SheetPicture {
    int index = 0;
    datafile::Bitmap bitmap;
    bool title_palette = false;  // shown in the title palette, else in the play palette
};

// Lays the pictures out in index order: small ones twice their size over the play sky, as masked sprites
// appear in the game; the backdrop over the game's blue bands; title pictures in the title palette.
picture::Rgb8Image contact_sheet(const std::vector<SheetPicture>& pictures, const datafile::Palette& game,
                        const datafile::Palette& title, const datafile::Font& label_font);

}  // namespace mkdat
