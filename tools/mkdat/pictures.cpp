// pictures.cpp -- the title picture, its strip of keys, the bonus and game-over pictures, the backdrop
#include "tools/mkdat/art.h"
#include "tools/mkdat/creature.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

namespace mkdat {

namespace {

constexpr double tau = 6.283185307179586;

// A ridge line that repeats every `period` pixels: a sum of a few sines whose periods divide it.
double ridge_exact(double x, int period, int base, int height, int seed) {
    double y = 0;
    for (int k = 1; k <= 3; ++k) y += std::sin(tau * x * (k * 2 + seed % 3) / period + seed + k) / k;
    return base - y * height / 1.8;
}

// The same line in whole rows, as the title picture and the hills are drawn.
int ridge(int x, int period, int base, int height, int seed) {
    return base - int(std::lround(base - ridge_exact(x, period, base, height, seed)));
}

// The title strip's band, 29 rows from `top`: dark blue, lighter in the middle, between gold rails.
void strip_band(Canvas& k, const Colours& c, int x0, int x1, int top) {
    for (int y = 0; y < 29; ++y) k.line(x0, top + y, x1, top + y, c.shade("blue", 1 + (y < 14 ? y / 4 : (28 - y) / 4)));
    k.line(x0, top, x1, top, c.shade("gold", 6));
    k.line(x0, top + 1, x1, top + 1, c.shade("gold", 13));
    k.line(x0, top + 27, x1, top + 27, c.shade("gold", 13));
    k.line(x0, top + 28, x1, top + 28, c.shade("gold", 6));
}

// Big lettering: the font scaled up, shaded from light to dark down each stroke, outlined, with a shadow.
Canvas logo(const ArtContext& ctx, const Colours& c, const std::string& text, int scale) {
    const int tw = Canvas::text_width(ctx.large, text, scale), th = 16 * scale;
    Canvas mask(tw + 8, th + 8);
    mask.text(ctx.large, 3, 3, text, 1, scale);
    Canvas k(mask.w(), mask.h());
    for (int y = 0; y < k.h(); ++y)
        for (int x = 0; x < k.w(); ++x)
            if (mask.get(x, y) && !mask.get(x + 3, y + 3)) k.put(x + 3, y + 3, c.shade("purple", 1));  // the shadow
    for (int y = 0; y < k.h(); ++y)
        for (int x = 0; x < k.w(); ++x) {
            if (!mask.get(x, y)) continue;
            int s = 15 - (y - 3) * 10 / th;
            if (!mask.get(x, y - 1)) s = 15;                   // lit top edges
            else if (!mask.get(x, y + 1)) s = std::min(s, 5);  // dark under-edges
            k.put(x, y, c.shade("gold", s));
        }
    k.outline(c.shade("earth", 0));
    return k;
}

Canvas title_background(const ArtContext& ctx) {
    const Colours& c = ctx.title;
    Canvas k(318, 199);
    for (int y = 0; y < 199; ++y)
        for (int x = 0; x < 318; ++x) {
            const double v = std::min(62.0, y * 62.0 / 150.0) + ((x + y) % 2) * 0.5;  // a fine dither between bands
            k.put(x, y, uint8_t(192 + int(v)));
        }
    for (int i = 0; i < 60; ++i) {  // stars in the dark upper sky
        const int x = noise(77, i, 0) % 318, y = noise(77, i, 1) % 60;
        k.put(x, y, i % 5 ? c.shade("grey", 10 + i % 5) : c.entry("white"));
    }
    // the setting sun, banded in its lower half
    const int sx = 226, sy = 124, sr = 30;
    for (int y = sy - sr; y <= sy + sr; ++y)
        for (int x = sx - sr; x <= sx + sr; ++x) {
            const int dx = x - sx, dy = y - sy;
            if (dx * dx + dy * dy > sr * sr) continue;
            if (dy > 0 && (dy % 7) < (1 + dy / 8)) continue;
            k.put(x, y, c.shade("gold", 15 - std::max(0, dy + sr) / 8));
        }
    // far mountains, a castle on a crag, near hills with firs, the meadow
    for (int x = 0; x < 318; ++x) {
        const int m = ridge(x, 318, 126, 22, 1);
        for (int y = m; y < 199; ++y) k.put(x, y, c.shade("violet", y < m + 2 ? 4 : 1));
    }
    const int cx = 62, cy = ridge(62, 318, 126, 22, 1) - 14;
    k.fill_rect(cx - 12, cy, cx + 12, cy + 16, c.shade("violet", 0));
    for (int t : {-14, 10}) k.fill_rect(cx + t, cy - 10, cx + t + 4, cy + 16, c.shade("violet", 0));
    for (int t = -12; t <= 12; t += 4) k.fill_rect(cx + t, cy - 3, cx + t + 1, cy, c.shade("violet", 0));
    k.fill_rect(cx - 1, cy - 18, cx + 1, cy - 4, c.shade("violet", 0));
    k.fill_rect(cx + 2, cy - 18, cx + 7, cy - 15, c.shade("red", 8));  // a pennant
    for (int w : {-8, 3}) k.put(cx + w, cy + 6, c.shade("gold", 14));   // lit windows
    for (int x = 0; x < 318; ++x) {
        const int h = ridge(x, 318, 150, 10, 2);
        for (int y = h; y < 199; ++y) k.put(x, y, c.shade("green", y < h + 2 ? 5 : 2));
    }
    for (int i = 0; i < 16; ++i) {  // firs on the near hills
        const int fx = 8 + i * 20 + noise(5, i, 0) % 9, base = ridge(fx, 318, 150, 10, 2) + 4, h = 12 + noise(5, i, 1) % 10;
        k.fill_triangle(fx - h / 3, base, fx, base - h, fx + h / 3, base, c.shade("green", 1));
    }
    for (int x = 0; x < 318; ++x)
        for (int y = 166; y < 170; ++y) k.put(x, y, c.shade("green", 9 - (y - 166) * 2));
    // The strip slides over an empty band of its own look, so whatever part of it the strip leaves
    // bare at the ends of its travel reads as the strip's track, not as ground.
    strip_band(k, c, 0, 317, 170);
    const Canvas name = logo(ctx, c, "BRASTOK", 4);
    k.blit_from(name, (318 - name.w()) / 2, 12);
    return k;
}

// The title's strip of keys: each key as a key cap, then what it does.
Canvas strip(const ArtContext& ctx) {
    const Colours& c = ctx.title;
    struct Key {
        std::vector<std::string> caps;
        std::string does;
    };
    const std::vector<Key> keys = {{{"S"}, "PLAY"}, {{"ESC"}, "QUIT"}, {{"S", "D"}, "RUN"}, {{"SPACE"}, "JUMP"}, {{"M"}, "CLUB"}};
    const int gap = 16, pad = 6;
    int w = 10;
    for (const auto& key : keys) {
        for (const auto& cap : key.caps) w += Canvas::text_width(ctx.large, cap) + 2 * pad + 4;
        w += Canvas::text_width(ctx.large, key.does) + gap + 4;
    }
    w = std::max(w, 472);
    Canvas k(w, 29);
    strip_band(k, c, 0, w - 1, 0);
    k.fill_rect(0, 2, 1, 26, c.shade("gold", 13));  // the end that slides over the track: a clean edge
    k.line(2, 2, 2, 26, c.shade("gold", 6));
    int x = 12;
    for (const auto& key : keys) {
        for (size_t i = 0; i < key.caps.size(); ++i) {
            const std::string& cap = key.caps[i];
            const int cw = Canvas::text_width(ctx.large, cap) + 2 * pad;
            k.fill_rect(x, 5, x + cw, 23, c.shade("grey", 12));
            k.line(x, 5, x + cw, 5, c.entry("white"));
            k.line(x, 22, x + cw, 22, c.shade("grey", 7));
            k.line(x, 23, x + cw, 23, c.shade("grey", 5));
            k.frame_rect(x - 1, 4, x + cw + 1, 24, c.shade("grey", 1));
            k.text(ctx.large, x + pad, 6, cap, c.shade("blue", 2));
            x += cw + 3;
            if (i + 1 < key.caps.size()) {
                k.text(ctx.large, x, 6, "/", c.shade("gold", 14));
                x += Canvas::text_width(ctx.large, "/") + 3;
            }
        }
        k.text(ctx.large, x + 2, 7, key.does, c.shade("earth", 1));
        k.text(ctx.large, x + 1, 6, key.does, c.shade("gold", 15));
        x += Canvas::text_width(ctx.large, key.does) + gap;
    }
    return k;
}

// The level-exit bonus: an open chest heaped with gold, sparkling.
Canvas bonus(const Colours& c) {
    Canvas k(64, 48);
    k.fill_rect(8, 8, 55, 18, c.shade("wood", 6));  // the open lid, seen from inside
    k.fill_rect(10, 10, 53, 18, c.shade("wood", 3));
    k.line(8, 8, 55, 8, c.shade("wood", 10));
    for (int i = 0; i < 26; ++i) {  // the heap of coins
        const int x = 12 + noise(3, i, 0) % 40, y = 17 + noise(3, i, 1) % 7 - (x > 24 && x < 40 ? 4 : 0);
        ball(k, c, "gold", x, y, 3, 2, 10 + i % 3);
    }
    ball(k, c, "red", 26, 15, 3, 3, 9);  // a ruby and a sapphire on top
    ball(k, c, "blue", 38, 16, 3, 3, 9);
    k.fill_rect(6, 24, 57, 45, c.shade("wood", 8));
    for (int y = 27; y < 45; y += 5) k.line(7, y, 56, y, c.shade("wood", 5));
    k.line(6, 24, 57, 24, c.shade("wood", 12));
    for (int bx : {12, 49}) {
        k.fill_rect(bx, 24, bx + 3, 45, c.shade("gold", 9));
        k.line(bx, 24, bx, 45, c.shade("gold", 13));
    }
    k.fill_rect(28, 28, 35, 35, c.shade("gold", 11));  // the lock
    k.fill_rect(31, 30, 32, 33, c.shade("grey", 1));
    for (int i = 0; i < 4; ++i) {  // sparkles
        const int x = 4 + i * 17, y = 3 + (i % 2) * 5;
        k.line(x - 2, y, x + 2, y, c.entry("white"));
        k.line(x, y - 2, x, y + 2, c.entry("white"));
    }
    k.outline(c.shade("earth", 0));
    // The sequence drops the picture at x 78 beside "Bonus 1000", whose last column is 79: an empty
    // margin keeps the chest and its sparkles clear of the text.
    Canvas framed(k.w() + 8, k.h());
    framed.blit_from(k, 8, 0);
    return framed;
}

// Game over: a gravestone in the grass with the hero's club leaning on it.
Canvas game_over(const ArtContext& ctx) {
    const Colours& c = ctx.game;
    Canvas k(64, 64);
    k.fill_ellipse(31, 20, 20, 16, c.shade("stone", 9));
    k.fill_rect(11, 20, 51, 56, c.shade("stone", 9));
    for (int y = 6; y < 56; ++y)
        for (int x = 11; x <= 51; ++x)
            if (k.get(x, y)) k.put(x, y, c.shade("stone", 9 + (noise(11, x / 2, y / 2) > 225 ? 1 : 0) - (x > 46 ? 2 : 0) + (x < 15 ? 2 : 0)));
    for (const auto& [word, y] : {std::pair<const char*, int>{"GAME", 16}, {"OVER", 34}}) {
        const int tw = Canvas::text_width(ctx.large, word), x = 31 - tw / 2;
        k.text(ctx.large, x + 1, y + 1, word, c.shade("stone", 13));
        k.text(ctx.large, x, y, word, c.shade("stone", 3));
    }
    k.thick_line(52, 60, 58, 34, 3, c.shade("wood", 6));  // the club
    k.fill_ellipse(58, 33, 3, 4, c.shade("wood", 5));
    k.put(57, 31, c.shade("wood", 10));
    for (int x = 2; x < 62; ++x) {  // grass
        const int top = 54 + noise(13, x, 0) % 4;
        k.line(x, top, x, 63, c.shade("green", x % 3 ? 8 : 11));
    }
    for (int i = 0; i < 3; ++i) ball(k, c, i == 1 ? "gold" : "red", 6 + i * 22, 55 + (i % 2), 1.5, 1.5, 11);  // flowers
    k.outline(c.shade("grey", 1));
    return k;
}

// Mountains with snow, hills with firs and clouds over colour 0, which lets the game's blue bands show.
// Everything repeats across the width, so the picture's two edges join as any two columns do; the far
// mountains are slate blue, a colour none of the enemies wears.
Canvas backdrop(const Colours& c, int w, int h) {
    Canvas k(w, h);
    auto put = [&](int x, int y, uint8_t colour) { k.put((x % w + w) % w, y, colour); };
    // Clouds high up, each a row of round puffs, the middle one biggest, with no flat underside: where a
    // level's ceiling hides most of a cloud, what shows below it still reads as a cloud, not an edge.
    for (int i = 0; i < 7; ++i) {
        const int cx = 40 + i * w / 7 + noise(42, i, 0) % 50, cy = 8 + noise(42, i, 1) % 30;
        for (int j = 0; j < 5; ++j) {
            const int rx = 10 - std::abs(j - 2) * 2, ry = 7 - std::abs(j - 2);
            const int bx = cx + j * 8 - 16, by = cy - (j == 2 ? 3 : j % 2 ? 1 : -1);
            for (int y = by - ry; y <= by + ry; ++y)
                for (int x = bx - rx; x <= bx + rx; ++x) {
                    const double dx = double(x - bx) / rx, dy = double(y - by) / ry;
                    if (dx * dx + dy * dy > 1) continue;
                    put(x, y, c.shade("grey", dy > 0.5 || y > cy + 4 ? 11 : dy < -0.4 ? 15 : 14));
                }
        }
    }
    for (int x = 0; x < w; ++x) {
        const int peak = ridge(x, w, h / 2 + 4, h / 3, 4);
        // Snow lies above a line that wanders a little and reaches down the gullies, so a cap follows its
        // ridge and thins out to nothing where the ridge sinks below the line.
        const int snowline = h / 2 - 14 + int(std::lround(3 * std::sin(tau * x * 23 / w) + 2 * std::sin(tau * x * 61 / w + 1) +
                                                          4 * smooth_noise(9, x, 0, 16, w)));
        for (int y = std::max(peak, 0); y < h; ++y) {
            // How much the slope faces the light, -1..1, read a little up the mountain from here: the
            // shade turns along lines that run down from the ridge, not down whole columns.
            const double at = x - (y - peak) / 3.0;
            const double light =
                std::clamp((ridge_exact(at + 4, w, h / 2 + 4, h / 3, 4) - ridge_exact(at - 4, w, h / 2 + 4, h / 3, 4)) / 6.0, -1.0, 1.0);
            const double texture = (rough(6, x, y * 1.5, 32, w) - 0.5) * 2.4;  // rock and scree, in patches
            if (y <= snowline) {
                k.put(x, y, c.shade("water", int(std::lround(std::clamp(13.4 + 1.6 * light + texture * 0.4, 10.0, 15.0)))));
                continue;
            }
            const int s = int(std::lround(7.2 + 1.5 * light + texture)) + (y - peak) * 3 / h;
            k.put(x, y, c.shade("blue", s));
        }
        const int far = ridge(x, w, h * 3 / 4, h / 10, 7);
        for (int y = std::max(far, 0); y < h; ++y) k.put(x, y, c.shade("green", 4 + (y == far ? 2 : 0)));
        const int hill = ridge(x, w, h * 7 / 8, h / 12, 5);
        for (int y = std::max(hill, 0); y < h; ++y) k.put(x, y, c.shade("green", y < hill + 2 ? 9 : 7 - (y - hill) / 8));
    }
    for (int i = 0; i < 40; ++i) {  // firs on the far hills
        const int fx = noise(8, i, 0) % w, base = ridge(fx, w, h * 3 / 4, h / 10, 7) + 6, fh = 8 + noise(8, i, 1) % 8;
        if (ridge(fx, w, h * 7 / 8, h / 12, 5) < base - 2) continue;  // hidden behind the near hill
        for (int y = base - fh; y <= base; ++y) {
            const int half = (y - (base - fh)) * (fh / 3) / fh;
            for (int x = fx - half; x <= fx + half; ++x) put(x, y, c.shade("green", 2));
        }
    }
    return k;
}

}  // namespace

Canvas draw_picture(const ArtContext& ctx, const Entry& e) {
    const std::string what = text_arg(e, 0);
    if (what == "title-background") return title_background(ctx);
    if (what == "title-hero") return draw_hero(ctx, ctx.title, "club", 1).scaled(2);
    if (what == "title-enemy") return draw_enemy(ctx.title, 43, 37, "bat", 0, 3).scaled(2);
    if (what == "strip") return strip(ctx);
    if (what == "bonus") return bonus(ctx.game);
    if (what == "game-over") return game_over(ctx);
    if (what == "backdrop") return backdrop(ctx.game, int_arg(e, 1), int_arg(e, 2));
    if (what == "mine") return draw_mine(ctx.game, int_arg(e, 1), int_arg(e, 2));
    if (what == "castle") return draw_castle(ctx.game, int_arg(e, 1), int_arg(e, 2));
    throw std::runtime_error(e.where + ": unknown picture '" + what + "'");
}

}  // namespace mkdat
