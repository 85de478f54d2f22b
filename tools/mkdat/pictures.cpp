// pictures.cpp -- stand-in title screen pictures, the title strip, the bonus and game-over pictures, the backdrop
#include "tools/mkdat/art.h"

#include <cmath>
#include <stdexcept>

namespace mkdat {

namespace {

constexpr double tau = 6.283185307179586;

// A ridge line that repeats every `period` pixels: a sum of a few sines whose periods divide it.
int ridge(int x, int period, int base, int height, int seed) {
    double y = 0;
    for (int k = 1; k <= 3; ++k) y += std::sin(tau * x * (k * 2 + seed % 3) / period + seed + k) / k;
    return base - int(std::lround(y * height / 1.8));
}

Canvas title_background(const ArtContext& ctx) {
    const Colours& c = ctx.title;
    Canvas k(318, 199);
    for (int y = 0; y < 199; ++y) k.line(0, y, 317, y, c.shade("sky", y * 16 / 150));
    k.fill_ellipse(232, 118, 22, 22, c.shade("gold", 14));
    k.fill_ellipse(232, 118, 17, 17, c.shade("gold", 15));
    for (int x = 0; x < 318; ++x) {
        k.line(x, ridge(x, 318, 128, 26, 1), x, 198, c.shade("violet", 5));
        k.line(x, ridge(x, 318, 150, 14, 2), x, 198, c.shade("green", 5));
        k.line(x, 166, x, 198, c.shade("earth", 5 + noise(3, x / 3, 0) % 2));
    }
    const std::string title = "BRASTOK";
    const int scale = 4, tw = Canvas::text_width(ctx.large, title, scale);
    Canvas logo(tw + 4, 16 * scale + 4);
    logo.text(ctx.large, 2, 2, title, 1, scale);
    for (int y = 0; y < logo.h(); ++y)  // gold from light at the top to dark at the bottom
        for (int x = 0; x < logo.w(); ++x)
            if (logo.get(x, y)) logo.put(x, y, c.shade("gold", 15 - y * 9 / logo.h()));
    logo.outline(c.shade("earth", 1));
    logo.outline(c.shade("earth", 1));
    k.blit_from(logo, (318 - logo.w()) / 2, 14);
    return k;
}

Canvas strip(const ArtContext& ctx, const Entry& e) {
    const Colours& c = ctx.title;
    std::string text;
    for (size_t i = 1; i < e.args.size(); ++i) text += (i > 1 ? "   " : "") + e.args[i];
    for (char& ch : text)  // the object list separates words by blanks, so a key and its use join with _
        if (ch == '_') ch = ' ';
    const int w = std::max(472, Canvas::text_width(ctx.large, text) + 16);
    Canvas k(w, 29, c.shade("blue", 2));
    k.line(0, 0, w - 1, 0, c.shade("gold", 12));
    k.line(0, 1, w - 1, 1, c.shade("gold", 7));
    k.line(0, 27, w - 1, 27, c.shade("gold", 7));
    k.line(0, 28, w - 1, 28, c.shade("gold", 12));
    k.text(ctx.large, (w - Canvas::text_width(ctx.large, text)) / 2, 6, text, c.shade("gold", 15));
    return k;
}

Canvas bonus(const Colours& c) {
    Canvas k(48, 36);
    for (int i = 0; i < 9; ++i) k.fill_ellipse(8 + i * 4, 12 - (i % 3) * 2, 3, 2, c.shade("gold", 11 + i % 4));
    k.fill_rect(4, 14, 43, 34, c.shade("wood", 8));
    k.fill_rect(4, 14, 43, 17, c.shade("wood", 11));
    for (int x : {10, 36}) k.fill_rect(x, 14, x + 2, 34, c.shade("gold", 9));
    k.fill_rect(21, 19, 26, 24, c.shade("gold", 13));
    k.put(23, 22, c.shade("grey", 0));
    k.outline(c.shade("earth", 1));
    return k;
}

Canvas game_over(const ArtContext& ctx) {
    const Colours& c = ctx.game;
    Canvas k(40, 48);
    k.fill_ellipse(19, 16, 15, 14, c.shade("stone", 9));
    k.fill_rect(4, 16, 34, 42, c.shade("stone", 9));
    k.line(6, 6, 6, 42, c.shade("stone", 12));
    k.text(ctx.small, 19 - Canvas::text_width(ctx.small, "RIP") / 2, 14, "RIP", c.shade("grey", 1));
    k.fill_rect(0, 42, 39, 47, c.shade("green", 7));
    for (int x = 0; x < 40; x += 3) k.line(x, 42, x + 1, 39, c.shade("green", 10));
    k.outline(c.shade("stone", 2));
    return k;
}

// Mountains, hills and clouds over colour 0, which lets the game's blue sky show through; repeats every width.
Canvas backdrop(const Colours& c, int w, int h) {
    Canvas k(w, h);
    for (int x = 0; x < w; ++x) {
        const int peak = ridge(x, w, h / 2, h / 3, 4);
        for (int y = std::max(peak, 0); y < h; ++y)
            k.put(x, y, y < peak + 6 && peak < h / 3 ? c.shade("grey", 14) : c.shade("stone", 6 + (y - peak) * 4 / h));
        const int hill = ridge(x, w, h * 4 / 5, h / 8, 5);
        for (int y = std::max(hill, 0); y < h; ++y) k.put(x, y, c.shade("green", 7 - (y - hill) * 5 / h));
    }
    for (int i = 0; i < 6; ++i) {
        const int cx = i * w / 6 + noise(42, i, 0) % 60, cy = 14 + noise(42, i, 1) % 30;
        for (int j = 0; j < 4; ++j) k.fill_ellipse(cx + j * 9, cy - (j % 2) * 4, 10, 6, c.shade("grey", 14 + (j % 2)));
    }
    return k;
}

}  // namespace

Canvas draw_picture(const ArtContext& ctx, const Entry& e) {
    const std::string what = text_arg(e, 0);
    if (what == "title-background") return title_background(ctx);
    if (what == "title-hero") return draw_hero(ctx, ctx.title, "club", 1).scaled(2);
    if (what == "title-enemy") return draw_enemy(ctx.title, 43, 37, "bat", 0, 3).scaled(2);
    if (what == "strip") return strip(ctx, e);
    if (what == "bonus") return bonus(ctx.game);
    if (what == "game-over") return game_over(ctx);
    if (what == "backdrop") return backdrop(ctx.game, int_arg(e, 1), int_arg(e, 2));
    throw std::runtime_error(e.where + ": unknown picture '" + what + "'");
}

}  // namespace mkdat
