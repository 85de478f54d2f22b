// tile_passable.cpp -- tiles the hero stands on but walks through: platforms, bridges, ladders, fences, plants
#include "tools/mkdat/tiles.h"

#include <cstdlib>
#include <stdexcept>

namespace mkdat {

namespace {

// The standing surface of a plank-like piece: rows 0..h-1, outlined where it ends (l, r, one).
void board(Canvas& k, const Colours& c, const std::string& f, int h, const std::string& part, int lo, int hi) {
    // End pieces ("l", "r", "one") are inset one column on their open side, where a dark upright
    // closes the board; "m" and any other part run edge to edge, so neighbouring tiles join
    // seamlessly.
    const bool lend = part == "l" || part == "one", rend = part == "r" || part == "one";
    const int x0 = lend ? 1 : 0, x1 = rend ? 14 : 15;
    // The body takes the shade midway between `lo` and `hi` (wood's 5 and 13 give 9), lit by a
    // highlight on row 1, with the darkest lines on rows 0 and h - 1. Rows 1 and h - 2 are both
    // drawn, so `h` is at least 2; callers pass 3 to 7.
    k.fill_rect(x0, 0, x1, h - 1, c.shade(f, (lo + hi) / 2));
    k.line(x0, 1, x1, 1, c.shade(f, hi));
    k.line(x0, h - 2, x1, h - 2, c.shade(f, lo + 1));
    k.line(x0, 0, x1, 0, c.shade(f, lo - 2));
    k.line(x0, h - 1, x1, h - 1, c.shade(f, lo - 3));
    if (lend) k.line(0, 1, 0, h - 2, c.shade(f, lo - 3));
    if (rend) k.line(15, 1, 15, h - 2, c.shade(f, lo - 3));
}

void plank(Canvas& k, const Colours& c, const std::string& kind, const std::string& part, int seed) {
    if (kind == "wood" || kind == "pier" || kind == "scaffold") {
        // A post returns early, after its own outline, skipping the board and the outline shared
        // by every kind at the end.
        if (part == "post") {  // an upright that holds the boards from below
            k.fill_rect(5, 0, 10, 15, c.shade("wood", 6));
            k.line(6, 0, 6, 15, c.shade("wood", 10));
            k.line(9, 0, 9, 15, c.shade("wood", 3));
            for (int y = 3; y < 16; y += 6) k.line(5, y, 10, y + 2, c.shade("earth", 4));  // rope lashing
            inner_outline(k, c.shade("earth", 0));
            return;
        }
        board(k, c, "wood", 5, part, 5, 13);
        // Joints fall every 8 pixels, from column 3 or 7 by the seed's parity, so a run of tiles
        // with different seeds does not repeat one pattern.
        for (int x = (seed % 2) * 4 + 3; x < 16; x += 8) k.line(x, 1, x, 3, c.shade("wood", 4));  // board joints
        k.put(2, 2, c.shade("grey", 10));
        k.put(13, 2, c.shade("grey", 10));
        // A pier gets a pile under column 6 on any part; the end pieces of other wooden kinds get
        // a post at column 2 (l) or 11 (r).
        if (kind == "pier" || part == "l" || part == "r") {  // a post under the end, or piles under a pier
            const int px = part == "r" ? 11 : part == "l" ? 2 : 6;
            k.fill_rect(px, 5, px + 2, 15, c.shade("wood", 5));
            k.line(px, 5, px, 15, c.shade("wood", 9));
        }
        // Only middle scaffold pieces get a brace, from the bottom-left corner up to the board's
        // underside.
        if (kind == "scaffold" && part == "m") k.line(0, 15, 15, 5, c.shade("wood", 5));  // a cross brace
    } else if (kind == "stone") {  // a thin slab on a carved bracket
        board(k, c, "stone", 5, part, 6, 13);
        // Every part except "m" gets a bracket under its slab; only "r" puts it at column 10 with
        // its upright edge on the right, so "one" gets the left-hand bracket.
        if (part != "m") {
            const int bx = part == "r" ? 10 : 3;
            k.fill_triangle(bx, 5, bx + 3, 5, bx + (part == "r" ? 3 : 0), 11, c.shade("stone", 7));
        }
    } else if (kind == "iron") {  // a grating walkway, or the chain it hangs from
        if (part == "chain") {
            // Chain links every 4 rows: a 3-row ring, then one joining pixel on the row below it.
            for (int y = 0; y < 16; y += 4) {
                k.frame_rect(6, y, 9, y + 2, c.shade("grey", 9));
                k.put(7, y + 3, c.shade("grey", 6));
            }
        } else {
            // A grating 4 rows deep, pierced by dark holes every 3 pixels along row 2, with
            // slanting struts under the surface.
            board(k, c, "grey", 4, part, 5, 12);
            for (int x = 2; x < 15; x += 3) k.put(x, 2, c.shade("grey", 2));
            for (int x = 1; x < 16; x += 5) k.line(x, 4, x + 2, 6, c.shade("grey", 6));  // struts below
        }
    } else if (kind == "ice") {
        // Ice is drawn in the water family; each icicle below the slab takes its length from the
        // seed and its column, and ends in a brighter tip.
        board(k, c, "water", 4, part, 9, 15);
        for (int x = 1; x < 15; x += 3) {
            const int len = 2 + noise(seed, x, 3) % 5;
            k.line(x, 4, x, 3 + len, c.shade("water", 12));
            k.put(x, 4 + len, c.shade("water", 14));
        }
    } else if (kind == "log") {
        // A log is the thickest board, at 7 rows; its end pieces show a cut face, a gold ring with
        // a dark heart, at column 3 or 12.
        board(k, c, "wood", 7, part, 4, 10);
        for (int x = 1; x < 15; x += 4) k.line(x, 2, x + 2, 2, c.shade("wood", 5));  // bark
        if (part == "l" || part == "r") {
            const int cx = part == "l" ? 3 : 12;
            k.fill_ellipse(cx, 3, 2, 2, c.shade("gold", 10));
            k.put(cx, 3, c.shade("wood", 6));
        }
    } else if (kind == "shelf") {
        board(k, c, "wood", 3, part, 6, 12);
        // The bracket sits at column 11 on "r" and at column 2 on every other part, "m" included.
        const int bx = part == "r" ? 11 : 2;
        k.line(bx, 3, bx + 2, 3, c.shade("grey", 7));
        k.line(bx + 1, 3, bx + 1, 8, c.shade("grey", 7));
        k.line(bx + 1, 8, bx + 3, 3, c.shade("grey", 5));
    } else {
        throw std::runtime_error("unknown plank kind '" + kind + "'");
    }
    // The shared outline for every board kind; posts and unknown kinds never reach it.
    inner_outline(k, c.shade("earth", 0));
}

// Planks slung on ropes; the anchors at the ends are posts with the rope tied round them.
void rope_bridge(Canvas& k, const Colours& c, const std::string& part, int seed) {
    // An anchor post: a narrow upright with a wider, lighter cap on its top two rows.
    if (part == "post") {
        k.fill_rect(6, 0, 9, 15, c.shade("wood", 5));
        k.line(6, 0, 6, 15, c.shade("wood", 9));
        k.fill_rect(5, 0, 10, 1, c.shade("wood", 10));
    } else {
        for (int x = 0; x < 16; x += 4) {
            // Middle planks sag by a seed-derived amount, each 4-pixel plank on its own; end
            // pieces keep every plank on row 0, level with what they meet.
            const int drop = part == "m" ? 1 + noise(seed, x, 0) % 2 : 0;
            k.fill_rect(x, drop, x + 2, drop + 3, c.shade("wood", 8 + (x / 4) % 2 * 2));
            k.line(x, drop, x + 2, drop, c.shade("wood", 12));
        }
        k.line(0, 5, 15, 5, c.shade("earth", 9));  // the rope under the planks
        if (part == "l" || part == "r") {
            // End pieces draw their anchor post over the planks, at the outer edge: column 0 on
            // "l", column 13 on "r".
            const int px = part == "l" ? 0 : 13;
            k.fill_rect(px, 0, px + 2, 15, c.shade("wood", 5));
            k.line(px + 1, 0, px + 1, 15, c.shade("wood", 9));
        }
    }
    inner_outline(k, c.shade("earth", 0));
}

void ladder(Canvas& k, const Colours& c, const std::string& kind, const std::string& part) {
    // Iron ladders draw in grey, rope ones in earth and every other kind in wood.
    const std::string f = kind == "iron" ? "grey" : kind == "rope" ? "earth" : "wood";
    const int lo = kind == "iron" ? 5 : 5, hi = kind == "iron" ? 12 : 11;
    // The "top" part starts its rails one row down, so the rung on row 0 stands alone at the top.
    const int top = part == "top" ? 1 : 0;
    if (kind == "rope") {
        // Rope sides are single-pixel cords, every third row darker, like knots.
        for (int y = top; y < 16; ++y) {
            k.put(3, y, c.shade(f, (y % 3) ? 9 : 6));
            k.put(12, y, c.shade(f, (y % 3) ? 9 : 6));
        }
    } else {
        k.fill_rect(2, top, 3, 15, c.shade(f, lo));
        k.fill_rect(12, top, 13, 15, c.shade(f, lo));
        k.line(2, top, 2, 15, c.shade(f, hi));
        k.line(12, top, 12, 15, c.shade(f, hi));
    }
    // Rungs on rows 0, 5, 10 and 15, each with a shadow on the row below; on row 15 that shadow
    // falls on row 16, outside the tile.
    for (int y = 0; y < 16; y += 5) {  // a rung on the top row, so there is something to stand on
        k.line(4, y, 11, y, c.shade(f, hi));
        k.line(4, y + 1, 11, y + 1, c.shade(f, lo - 1));
    }
    // The "bot" part clears rows 14–15 from column 1 to 14, removing the rung and rail ends there.
    if (part == "bot") k.fill_rect(1, 14, 14, 15, 0);
    inner_outline(k, c.shade("earth", 0));
}

void fence(Canvas& k, const Colours& c, const std::string& kind, const std::string& part) {
    const bool iron = kind == "iron";
    const std::string f = iron ? "grey" : "wood";
    const int lo = iron ? 4 : 5, hi = iron ? 11 : 11;
    // The gate's X is drawn first, so the posts and rails drawn after it cover its crossings.
    if (part == "gate" && !iron) {  // a gate: an X brace between the rails
        k.line(1, 3, 14, 13, c.shade(f, lo + 2));
        k.line(14, 3, 1, 13, c.shade(f, lo + 2));
    }
    // posts (or bars) first, then the top rail to stand on and a lower rail
    const int step = iron ? 3 : 8;
    // Wooden posts are 3 wide at columns 3 and 11; iron bars are 1 wide at columns 1, 4, 7, 10 and
    // 13.
    for (int x = iron ? 1 : 3; x < 16; x += step) {
        // A broken fence keeps only the posts up to column 8, and its rails stop at column 9.
        if (part == "broken" && x > 8) continue;
        k.fill_rect(x, 0, x + (iron ? 0 : 2), 15, c.shade(f, lo + 1));
        k.put(x, 15, c.shade(f, lo - 2));
    }
    const int rail_end = part == "broken" ? 9 : 15;
    // Rails start at column 3 on "l" and end at column 12 on "r"; other parts run from column 0 to
    // `rail_end`.
    const int x0 = part == "l" ? 3 : 0, x1 = part == "r" ? 12 : rail_end;
    k.fill_rect(x0, 0, x1, 2, c.shade(f, hi));
    k.line(x0, 2, x1, 2, c.shade(f, lo));
    k.fill_rect(x0, 9, x1, 10, c.shade(f, lo + 2));
    // A "post" part draws a wide post last, over both rails.
    if (part == "post") k.fill_rect(5, 0, 10, 15, c.shade(f, lo + 3));
    inner_outline(k, c.shade("earth", 0));
}

// Leafy masses: a bush or a tree's crown. Parts: tl t tr (the top row) and bl b br (the row under it).
void leaves(Canvas& k, const Colours& c, const std::string& fam, const std::string& part, int seed) {
    // "tl", "t" and "tr" are top pieces, and the last letter marks a left or right end; `part` is
    // never empty here, since part[0] is read. "t" and "b" end in neither letter, so they have no
    // side inset.
    const bool top = part[0] == 't', left = part.back() == 'l', right = part.back() == 'r';
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Top end pieces round their outer corner: 4 columns in on row 0, down to 1 from row
            // 7. Bottom end pieces are 1 in at row 0, widening to 3 by row 12.
            int edge_l = left ? (top ? std::max(0, 7 - y) / 2 + 1 : 1 + y / 6) : 0;
            int edge_r = right ? (top ? std::max(0, 7 - y) / 2 + 1 : 1 + y / 6) : 0;
            // The top row of leaves fills all 16 rows; the row under it ends raggedly at row 11
            // plus a seed-based amount, chosen per 3-column strip.
            const int bottom = top ? 16 : 11 + noise(seed, x / 3, 5) % 4;
            if (x < edge_l || 15 - x < edge_r || y >= bottom) continue;
            const int n = noise(seed, x / 2, y / 2);
            // Noise taken per 2×2 block clumps the shades, and the leaves darken by one step every
            // 6 rows down.
            int s = 8 + (n % 3) - (y / 6);
            if ((x + 2 * y) % 7 == 0) s += 3;  // leaf glints in a slanting pattern
            k.put(x, y, c.shade(fam, s));
        }
    // Any leaf pixel on the top row is relit at shade 13, giving a bright edge to stand on.
    if (top)
        for (int x = 0; x < 16; ++x)
            if (k.get(x, 0)) k.put(x, 0, c.shade(fam, 13));
    inner_outline(k, c.shade(fam, 0));
}

// A tree's trunk: bark, no leaves. Every trunk cell is stood on, so each shows what carries the hero at
// its top: the stubs of sawn-off limbs reaching across the cell (parts: trunk, branch, base).
void trunk(Canvas& k, const Colours& c, const std::string& part) {
    k.fill_rect(4, 0, 11, 15, c.shade("wood", 6));
    k.line(4, 0, 4, 15, c.shade("wood", 9));  // lit from the left
    k.line(11, 0, 11, 15, c.shade("wood", 3));
    for (int y = 0; y < 16; ++y)  // bark grooves
        for (int x : {6, 9})
            if ((y + x) % 5 != 0) k.put(x, y, c.shade("wood", 4));
    // A band of limbs across the full width on rows 0–2, so every trunk part carries the hero at
    // its top edge.
    k.fill_rect(0, 0, 15, 2, c.shade("wood", 7));  // the limbs stood on
    k.line(0, 0, 15, 0, c.shade("wood", 11));
    for (int x : {0, 15}) k.fill_rect(x, 0, x, 2, c.shade("wood", 13));  // their sawn ends
    if (part == "branch") {
        // A branch part adds a thick stub rising to the upper right, ending in a tuft of leaves.
        k.thick_line(11, 9, 15, 5, 3, c.shade("wood", 6));
        k.fill_ellipse(14, 5, 2, 2, c.shade("green", 9));
    }
    if (part == "base") {
        // A base part adds root flares on both sides of the bark, the right one darker.
        k.fill_triangle(0, 15, 4, 8, 4, 15, c.shade("wood", 5));
        k.fill_triangle(15, 15, 11, 8, 11, 15, c.shade("wood", 4));
    }
    inner_outline(k, c.shade("earth", 0));
}

void mushroom(Canvas& k, const Colours& c, const std::string& part) {
    if (part == "stem") {
        k.fill_rect(5, 0, 10, 15, c.shade("skin", 12));
        k.line(5, 0, 5, 15, c.shade("skin", 14));
        k.line(10, 0, 10, 15, c.shade("skin", 8));
        k.line(5, 0, 10, 0, c.shade("skin", 6));  // the cap's shadow
    } else {
        const bool left = part == "l", right = part == "r";
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 16; ++x) {
                // The cap's outer top corner is rounded: on "l", pixels with 8 - 2y - x > 0 are
                // skipped. Row 0 loses columns 0–7, row 2 loses 0–3, and from row 4 down nothing
                // is lost; "r" mirrors this.
                const int inset = left ? std::max(0, 8 - y * 2 - x) : right ? std::max(0, x - 7 - y * 2) : 0;
                if (inset > 0 && (left ? x < 8 : x > 7)) continue;
                // The cap is shaded in bands: rows 0–1 light, rows 7–8 dark, the middle rows
                // between.
                k.put(x, y, c.shade("red", y < 2 ? 12 : y > 6 ? 5 : 9));
            }
        for (int i = 0; i < 2; ++i) {  // white spots
            // Spots at columns 3 and 11 on rows 3 and 4, moved 2 pixels toward the cap's middle on
            // end pieces.
            const int sx = 3 + i * 8 + (left ? 2 : right ? -2 : 0), sy = 3 + i;
            k.fill_ellipse(sx, sy, 1, 1, c.entry("white"));
        }
        // The gills span rows 9–10, starting at column 6 on "l" and stopping at column 9 on "r".
        k.fill_rect(left ? 6 : 0, 9, right ? 9 : 15, 10, c.shade("skin", 9));  // gills
    }
    inner_outline(k, c.shade("red", 0));
}

void rails(Canvas& k, const Colours& c, const std::string& part) {
    if (part == "trestle") {
        // A trestle is a crossed frame, one diagonal lit, under a plank band on its top two rows.
        k.line(0, 0, 15, 15, c.shade("wood", 6));
        k.line(15, 0, 0, 15, c.shade("wood", 6));
        k.line(1, 0, 15, 14, c.shade("wood", 9));
        k.fill_rect(0, 0, 15, 1, c.shade("wood", 5));
    } else {
        // Sleepers 3 wide at columns 1, 6 and 11, under a two-row steel rail along the top.
        for (int x = 1; x < 16; x += 5) k.fill_rect(x, 2, x + 2, 5, c.shade("wood", 6));  // sleepers
        k.fill_rect(0, 0, 15, 1, c.shade("grey", 11));
        k.line(0, 0, 15, 0, c.shade("grey", 14));
        k.line(0, 6, 15, 6, c.shade("wood", 4));
        if (part == "l") k.fill_rect(0, 0, 2, 8, c.shade("grey", 6));  // a buffer at the end
        if (part == "r") k.fill_rect(13, 0, 15, 8, c.shade("grey", 6));
    }
    inner_outline(k, c.shade("earth", 0));
}

// A snowy fir, three tiles wide: tiers that widen downwards, snow on each tier's upper edge.
void pine(Canvas& k, const Colours& c, const std::string& part) {
    if (part == "trunk") {
        k.fill_rect(6, 0, 9, 15, c.shade("wood", 4));
        k.line(6, 0, 6, 15, c.shade("wood", 7));
    } else {
        // The side tiles sit beside the middle one, so shifting their columns by 16 measures `d`
        // from the middle tile's column 8. For "l", column 15 gives d = 15 - 16 - 8 = -9.
        const int shift = part == "l" ? -16 : part == "r" ? 16 : 0;
        for (int y = 0; y < 16; ++y) {
            const int ty = y % 8;
            // The top tapers from half-width 1 to 8 down its 16 rows; below it, each 8-row tier
            // widens from 5 to 19, which reaches into the side tiles.
            const int half = part == "top" ? 1 + y / 2 : 5 + ty * 2;
            for (int x = 0; x < 16; ++x) {
                const int d = x + shift - 8;  // distance from the trunk
                if (d < -half || d > half - 1) continue;
                // Snow lies on each tier's first two rows, and on rows 2–3 within a pixel of the
                // tier's outer edge.
                const bool snow = ty < 2 || (ty < 4 && std::abs(std::abs(d) - half) < 2);
                // The left side of the fir is lit (green 7) and the right shaded (green 4).
                k.put(x, y, snow ? c.shade("grey", ty == 0 ? 15 : 13) : c.shade("green", d < 0 ? 7 : 4));
            }
        }
    }
    inner_outline(k, c.shade("green", 0));
}

void tall_grass(Canvas& k, const Colours& c, const std::string& part, int seed) {
    // End pieces leave a gap on their outer side: grass starts at column 3 on "l" and stops at
    // column 12 on "r".
    const int x0 = part == "l" ? 3 : 0, x1 = part == "r" ? 12 : 15;
    for (int x = x0; x <= x1; ++x) {
        // Each column's blade starts at a seed-derived height near the top, then fills down to the
        // bottom row.
        const int top = noise(seed, x, 1) % 3;
        for (int y = top; y < 16; ++y) k.put(x + ((y + x) % 5 == 0 ? 0 : 0), y, c.shade("green", 6 + (x % 3) + (y < 4 ? 3 : 0)));
    }
    for (int i = 0; i < 3; ++i) {  // flowers among the blades
        // The modulus keeps a flower's side petals inside the grass: for a non-negative noise
        // value, "m" (columns 0..15) gives fx in 1..14.
        const int fx = x0 + 1 + noise(seed, i, 2) % (x1 - x0 - 1), fy = 1 + noise(seed, i, 3) % 6;
        const uint8_t petal = i == 0 ? c.shade("red", 11) : i == 1 ? c.shade("gold", 13) : c.shade("violet", 5);
        k.put(fx, fy, petal);
        k.put(fx - 1, fy + 1, petal);
        k.put(fx + 1, fy + 1, petal);
        k.put(fx, fy + 1, c.shade("gold", 15));
    }
    inner_outline(k, c.shade("green", 1));
}

void signpost(Canvas& k, const Colours& c) {
    k.fill_rect(7, 6, 8, 15, c.shade("wood", 5));
    k.fill_rect(1, 1, 11, 6, c.shade("wood", 9));
    k.fill_triangle(11, 0, 15, 3, 11, 7, c.shade("wood", 9));
    k.line(1, 1, 11, 1, c.shade("wood", 13));
    // The arrow painted on the board: a dark shaft on row 3 and a small head at its right end.
    k.line(3, 3, 10, 3, c.shade("wood", 5));  // the painted arrow's shaft
    k.fill_triangle(10, 2, 12, 3, 10, 4, c.shade("wood", 5));
    inner_outline(k, c.shade("earth", 0));
}

// Half of a 32 x 16 gold arrow, symmetric in both directions as the editor's buttons need.
void arrow(Canvas& k, const Colours& c, const std::string& dir, const std::string& half) {
    // The whole 32 × 16 arrow is drawn first, then one 16-pixel half is copied into the tile.
    Canvas a(32, 16);
    const uint8_t fill = c.shade("gold", 11), rim = c.shade("gold", 15);
    if (dir == "up" || dir == "down") {
        const bool up = dir == "up";
        const int tip = up ? 1 : 14, base = up ? 8 : 7, tail = up ? 14 : 1;
        // The two triangles are one column apart, and the shaft spans columns 11..20, so the head
        // and shaft are mirrored about the line between columns 15 and 16.
        a.fill_triangle(15, tip, 3, base, 27, base, fill);
        a.fill_triangle(16, tip, 4, base, 28, base, fill);
        a.fill_rect(11, std::min(base, tail), 20, std::max(base, tail), fill);
    } else if (dir == "right") {
        // Rows 3..12 and the two head triangles (rows 0..14 and 1..15) are mirrored about the
        // tile's middle row.
        a.fill_rect(2, 3, 18, 12, fill);  // a stout shaft: its top is something to stand on
        a.fill_triangle(18, 0, 30, 7, 18, 14, fill);
        a.fill_triangle(18, 1, 30, 8, 18, 15, fill);
    } else {
        throw std::runtime_error("unknown arrow direction '" + dir + "'");
    }
    // The rim test reads the untouched copy, so rim pixels already painted cannot change which
    // neighbours count as filled.
    Canvas inner = a;  // a light rim just inside the edge
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
            if (inner.get(x, y) && (!inner.get(x - 1, y) || !inner.get(x + 1, y) || !inner.get(x, y - 1) || !inner.get(x, y + 1)))
                a.put(x, y, rim);
    a.outline(c.shade("earth", 1));
    // Half "b" takes columns 16..31; any other value takes columns 0..15.
    const int off = half == "b" ? 16 : 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) k.put(x, y, a.get(x + off, y));
}

}  // namespace

Canvas draw_passable(const Colours& c, const std::string& name, const std::string& part, int seed) {
    Canvas k(16, 16);
    const auto dash = name.find('-');
    // The name splits at its first dash: "plank-wood" gives what "plank" and kind "wood"; a name
    // with no dash has an empty kind.
    const std::string what = name.substr(0, dash), kind = dash == std::string::npos ? "" : name.substr(dash + 1);
    if (what == "plank") plank(k, c, kind, part, seed);
    else if (what == "ropebridge") rope_bridge(k, c, part, seed);
    else if (what == "ladder") ladder(k, c, kind, part);
    else if (what == "fence") fence(k, c, kind, part);
    else if (what == "bush") leaves(k, c, "green", part, seed);
    else if (what == "tree" && (part == "trunk" || part == "branch" || part == "base")) trunk(k, c, part);
    else if (what == "tree") leaves(k, c, "green", part, seed);
    else if (what == "mushroom") mushroom(k, c, part);
    else if (what == "rails") rails(k, c, part);
    else if (what == "pine") pine(k, c, part);
    else if (what == "tallgrass") tall_grass(k, c, part, seed);
    else if (what == "signpost") signpost(k, c);
    else if (what == "arrow") arrow(k, c, kind, part);
    else throw std::runtime_error("unknown walk-through tile '" + name + "'");
    return k;
}

}  // namespace mkdat
