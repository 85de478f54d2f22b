// presenter.cpp -- the converting scaler: palette lookup, whole-number widening, row copies
#include "platform/presenter.h"

#include "level/play_palette.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

// Reads a target row as 32-bit pixels, so the target must be a 32-bit bitmap.
std::uint32_t* row_of(BITMAP& bmp, int y) { return reinterpret_cast<std::uint32_t*>(bmp.line[y]); }

}  // namespace

// The table is rebuilt only when the palette's 256 entries differ byte for byte from the last one
// converted, so presenting every frame with the same palette costs one comparison.
void Presenter::convert_palette(const RGB* palette) {
    if (lut_valid_ && std::memcmp(lut_palette_.data(), palette, sizeof(RGB) * 256) == 0) return;
    for (int i = 0; i < 256; ++i) {
        const RGB& c = palette[i];
        // Each component is masked to its 6 bits before it is widened to 8.
        lut_[i] = static_cast<std::uint32_t>(makecol32(level::eight_bits(c.r & 63), level::eight_bits(c.g & 63), level::eight_bits(c.b & 63)));
    }
    std::memcpy(lut_palette_.data(), palette, sizeof(RGB) * 256);
    lut_valid_ = true;
}

// Rows above or below the picture are blackened whole; rows within it only left of l.x and from
// l.x + w on. It runs once until reset(), as the picture never draws over the border.
void Presenter::clear_border(BITMAP& target, const Layout& l, int w, int h) {
    // Only full screen has a border; a window is exactly the picture's size.
    for (int y = 0; y < target.h; ++y) {
        std::uint32_t* out = row_of(target, y);
        if (y < l.y || y >= l.y + h) {
            std::fill(out, out + target.w, 0u);
        } else {
            std::fill(out, out + std::max(l.x, 0), 0u);
            std::fill(out + std::min(l.x + w, target.w), out + target.w, 0u);
        }
    }
    border_drawn_ = true;
}

void Presenter::present(const BITMAP& native, const RGB* palette, BITMAP& target, const Layout& l,
                        const Pointer* pointer) {
    // The pixels past max_native_width are left out, so a row always fits in row_.
    const int s = l.scale;
    const int w = std::min(native.w, max_native_width);
    const int h = native.h;
    convert_palette(palette);
    if (!border_drawn_) clear_border(target, l, w * s, h * s);
    const bool has_pointer = pointer && pointer->sprite;
    for (int y = 0; y < h; ++y) {
        const unsigned char* in = native.line[y];
        std::uint32_t* out = row_of(target, l.y + y * s) + l.x;
        const bool pointer_row = has_pointer && y >= pointer->y && y < pointer->y + pointer->sprite->h;
        // At scale 1 with no pointer on the row, the palette lookup writes straight into the
        // target, with no row buffer.
        if (s == 1 && !pointer_row) {
            for (int x = 0; x < w; ++x) out[x] = lut_[in[x]];
            continue;
        }
        // Otherwise the row is converted into row_ first, so the pointer can be drawn over it and
        // the widened row built from it.
        for (int x = 0; x < w; ++x) row_[x] = lut_[in[x]];
        if (pointer_row) {
            const unsigned char* sp = pointer->sprite->line[y - pointer->y];
            // The sprite is clipped to the picture's columns 0 to w - 1; its colour 0 pixels are
            // skipped and show the picture beneath.
            const int x0 = std::max(pointer->x, 0);
            const int x1 = std::min(pointer->x + pointer->sprite->w, w);
            for (int x = x0; x < x1; ++x)
                if (const unsigned char c = sp[x - pointer->x]; c != 0) row_[x] = lut_[c];
        }
        if (s == 1) {
            std::memcpy(out, row_.data(), sizeof(std::uint32_t) * static_cast<std::size_t>(w));
            continue;
        }
        std::uint32_t* o = out;
        // Each pixel is written s times into the first target row of the block: at scale 3, native
        // pixel x fills target columns l.x + 3x to l.x + 3x + 2.
        for (int x = 0; x < w; ++x) {
            const std::uint32_t v = row_[x];
            for (int k = 0; k < s; ++k) *o++ = v;
        }
        const std::size_t bytes = sizeof(std::uint32_t) * static_cast<std::size_t>(w * s);
        // The other s - 1 rows of the block are copies of the first: native row 10 at scale 3
        // fills target rows l.y + 30 to l.y + 32.
        for (int k = 1; k < s; ++k) std::memcpy(row_of(target, l.y + y * s + k) + l.x, out, bytes);
    }
}

}  // namespace platform
