// presenter.h -- shows a native 8-bit picture in a 32-bit one at a whole scale, through a palette
#pragma once

#include "platform/layout.h"

#include <allegro.h>

#include <array>
#include <cstdint>

namespace platform {

// The widest native picture: the editor's 640 pixels.
inline constexpr int max_native_width = 640;

// A pointer drawn over the native picture, so it scales with it: its top left corner in native
// pixels (the position less the sprite's focus); colour 0 of the 8-bit sprite is transparent.
struct Pointer {
    const BITMAP* sprite = nullptr;
    int x = 0, y = 0;
};

// One screen's presentation. Each native row is converted through the palette once, widened into the
// target row, and that row copied for the scale's other rows; nothing is allocated here.
class Presenter {
public:
    // Starts again after a mode change: the next present paints the border black.
    void reset() { border_drawn_ = false; }

    // Presents `native` into the 32-bit `target` as `layout` places it, through `palette` (6-bit
    // components, shown as the display shows them: level::eight_bits).
    void present(const BITMAP& native, const RGB* palette, BITMAP& target, const Layout& layout,
                 const Pointer* pointer = nullptr);

private:
    void convert_palette(const RGB* palette);
    void clear_border(BITMAP& target, const Layout& layout, int w, int h);

    std::array<std::uint32_t, 256> lut_{};
    std::array<RGB, 256> lut_palette_{};
    bool lut_valid_ = false;
    bool border_drawn_ = false;
    std::array<std::uint32_t, max_native_width> row_{};
};

}  // namespace platform
