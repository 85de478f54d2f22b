// checks.cpp -- static checks of a level against the rules of play and of the camera
#include "level/checks.h"

#include "level/catalogue.h"
#include "level/cells.h"
#include "level/enemy_types.h"
#include "level/geometry.h"

#include <algorithm>

namespace level {

namespace {

// The camera never shows the last column (its widest reach ends in column 98).
constexpr int last_shown_column = 98;
// The first screen: the camera starts at column 0, row 85 and shows 20 columns and 12.5 rows.
constexpr int first_screen_columns = 19, first_screen_top = 85, first_screen_bottom = 96;
// A hero standing on row 3 jumps to row -1: ground above it lets him leave the map at the top.
constexpr int highest_ground_row = 4;

std::string cell_name(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

// Collects the findings, each with its severity and place.
struct Findings {
    std::vector<Finding> list;

    void fault(Check c, std::string text, int x = -1, int y = -1, int slot = -1) {
        list.push_back({Severity::fault, c, slot, x, y, std::move(text)});
    }
    void warning(Check c, std::string text, int x = -1, int y = -1, int slot = -1) {
        list.push_back({Severity::warning, c, slot, x, y, std::move(text)});
    }
};

void check_start(const Image& image, Findings& out) {
    int count = 0;
    for (int w = 0; w < cells; ++w) count += image[w] == obj::start_marker;
    int x = -1, y = -1;
    start_cell(image, x, y);
    if (count != 1) {
        out.fault(count == 0 ? Check::no_start : Check::several_starts,
                  std::to_string(count) + " start markers: a level needs exactly one", x, y);
        if (count == 0) return;
    }
    const std::string where = "the start " + cell_name(x, y);
    const int below1[2] = {cell_at(image, x, y + 1), cell_at(image, x + 1, y + 1)};
    const int below2[2] = {cell_at(image, x, y + 2), cell_at(image, x + 1, y + 2)};
    if (is_ground(below1[0]) || is_ground(below1[1]))
        out.fault(Check::start_sunk, where + " has ground one row below it: the hero would stand inside it", x, y);
    else if (!is_ground(below2[0]) && !is_ground(below2[1]))
        out.fault(Check::start_in_air, where + " has no ground two rows below it", x, y);
    for (int c : below2) {
        if (is_deadly(c)) out.fault(Check::start_on_deadly, where + " stands on water or a hazard", x, y);
        if (is_exit(c)) out.fault(Check::start_on_exit, where + " stands on the exit", x, y);
    }
    if (x > first_screen_columns - 1 || y < first_screen_top || y > first_screen_bottom)
        out.fault(Check::start_off_screen,
                  where + " is off the first screen (columns 0.." + std::to_string(first_screen_columns - 1) + ", rows " +
                      std::to_string(first_screen_top) + ".." + std::to_string(first_screen_bottom) + ")",
                  x, y);
}

void check_exit(const Image& image, Findings& out) {
    for (int w = 0; w < cells; ++w)
        if (is_exit(image[w])) return;
    out.fault(Check::no_exit, "no level exit (code 438 or 439)");
}

std::string enemy_name(int slot, const Placement& p) {
    return "enemy in slot " + std::to_string(slot) + " (type " + std::to_string(p.type) + ")";
}

void check_enemies(const Image& image, Findings& out) {
    const int ncount = image[ncount_word];
    for (int i = 0; i < slots; ++i) {
        const Placement p = slot(image, i);
        if (p.type == empty) continue;
        const std::string who = enemy_name(i, p);
        auto fault = [&](Check c, const std::string& text) { out.fault(c, who + text, p.x, p.y, i); };
        if (i > ncount)
            fault(Check::enemy_unused_slot, " lies above the highest slot in use, " + std::to_string(ncount) + ": it never plays");
        if (p.x2 == empty || p.extra == empty) {
            fault(Check::enemy_no_end, " has no second patrol end");
            continue;
        }
        if (p.extra != p.y)
            fault(Check::enemy_end_row, ": its second end is on row " + std::to_string(p.extra) + ", not on its own row " + std::to_string(p.y));
        if (p.x == p.x2)
            fault(Check::enemy_one_column, ": both patrol ends are column " + std::to_string(p.x) + ", so it walks off the map");
        const int w = nastydim[p.type * 2], h = nastydim[p.type * 2 + 1];
        const int top = p.y * cell_px + nme4[p.type], bottom = top + h - 1;
        if (p.y < 0 || p.y >= map_size || top < 0 || bottom >= map_size * cell_px)
            fault(Check::enemy_off_map, " on row " + std::to_string(p.y) + ": its picture reaches outside the map");
        const int left = std::min(p.x, p.x2), right = std::max(p.x, p.x2);
        if (left < 0 || right * cell_px + w > (last_shown_column + 1) * cell_px)
            fault(Check::enemy_off_view, " patrols columns " + std::to_string(left) + ".." + std::to_string(right) +
                                             ": it must stay inside the columns the camera shows, 0.." +
                                             std::to_string(last_shown_column));
    }
}

void check_area(const Image& image, Findings& out) {
    int rightmost = -1;
    for (int x = 0; x < map_size; ++x)
        for (int y = 0; y < map_size; ++y)
            if (cell_at(image, x, y) != empty) rightmost = std::max(rightmost, x);
    for (int y = 0; y < map_size; ++y) {
        const int code = cell_at(image, last_shown_column + 1, y);
        if (code != empty) {
            out.fault(Check::hidden_column,
                      "column " + std::to_string(last_shown_column + 1) + " is never shown, yet " +
                          cell_name(last_shown_column + 1, y) + " holds code " + std::to_string(code),
                      last_shown_column + 1, y);
            break;
        }
    }
    for (int x = 0; x <= std::min(rightmost, last_shown_column); ++x) {
        bool floor = false;
        for (int y = 0; y < map_size && !floor; ++y) floor = is_ground(cell_at(image, x, y));
        if (!floor)
            out.fault(Check::column_without_ground,
                      "column " + std::to_string(x) + " has no ground at all: a hero there falls out of the map", x);
    }
    for (int x = 0; x < map_size; ++x)
        for (int y = 0; y < highest_ground_row; ++y)
            if (is_ground(cell_at(image, x, y))) {
                out.fault(Check::ground_at_top, "ground at " + cell_name(x, y) + " lets the hero jump off the top of the map", x, y);
                return;
            }
}

void warn_backwards(const Image& image, Findings& out) {
    for (int i = 0; i < slots; ++i) {
        const Placement p = slot(image, i);
        if (p.type < 0 || p.type >= enemy_types || p.x2 == empty || p.x2 == p.x) continue;
        // Pictures face left as stored: an enemy that starts unmirrored must set off to the left,
        // one that starts mirrored to the right, or every leg shows its back to the way it walks.
        const bool starts_mirrored = nme3[p.type] != 0;
        const bool sets_off_right = p.x2 > p.x;
        if (starts_mirrored == sets_off_right) continue;
        out.warning(Check::enemy_backwards,
                    enemy_name(i, p) + " walks backwards: it sets off " + (sets_off_right ? "right" : "left") + " from column " +
                        std::to_string(p.x) + " facing " + (sets_off_right ? "left" : "right") + "; start it at column " +
                        std::to_string(p.x2) + " and send it to " + std::to_string(p.x),
                    p.x, p.y, i);
    }
}

// The hero's and an enemy's contact boxes as the game's contact test has them, in map pixels. The
// hero's top is at his cell's top plus `yo`; standing on ground two rows below his cell, `yo` is 2.
constexpr int hero_reach_down = 20;       // his box reaches this far below his top (his feet, 30)
constexpr int hero_reach_right = 20;      // from his left edge, facing right (12 facing left)
constexpr int hero_stand_yo = 2;
constexpr int hero_jump_rise = 34;        // a sideways jump lifts his box this far (a jump up 32)
constexpr int enemy_box_top = 6;          // an enemy's box starts this far below its picture's top
constexpr int enemy_box_bottom = 5;       // and ends at its picture's top plus its height less this

// An enemy's contact box swept along its whole walk: every pixel it covers at some tick.
struct Sweep {
    int left, right, top, bottom;
};

// The walk of a sound placement (a type, two ends on its row): after its first leg an enemy turns
// as it enters its left end with 14 pixels to go and as it enters its right end; its box reaches
// 8 pixels further right while it is drawn mirrored, which it is on its legs to the right unless it
// walks backwards.
Sweep sweep(const Placement& p) {
    const EnemyType& t = enemy_table[p.type];
    const int left = std::min(p.x, p.x2), right = std::max(p.x, p.x2);
    const bool sets_off_right = p.x2 > p.x;
    const bool mirrored_going_right = sets_off_right ? t.flip != 0 : t.flip == 0;
    const int top = p.y * cell_px + t.yo;
    return {sets_off_right ? left * cell_px : left * cell_px + cell_px - 2,
            right * cell_px + t.width - (mirrored_going_right ? 2 : 10), top + enemy_box_top,
            top + t.height - enemy_box_bottom};
}

// A sound placement: the walk is known and stays on the map's rows.
bool walks(const Placement& p) {
    return p.type >= 0 && p.type < enemy_types && p.x2 != empty && p.x2 != p.x && p.y >= 0 && p.y < map_size;
}

// How many pixels of the span [a, b] fall into cell `c` (a column or a row).
int overlap(int a, int b, int c) { return std::min(b, c * cell_px + last_offset) - std::max(a, c * cell_px) + 1; }

// Solid cells with half of them or more inside the swept box: its edges may brush a wall or the
// ground under its feet, as a picture's margins do, but not pass through them.
void warn_solid(const Image& image, int i, const Placement& p, const Sweep& s, Findings& out) {
    constexpr int half = cell_px / 2;
    int count = 0, fx = 0, fy = 0;
    for (int x = s.left / cell_px; x <= s.right / cell_px; ++x) {
        if (overlap(s.left, s.right, x) < half) continue;
        for (int y = s.top / cell_px; y <= s.bottom / cell_px; ++y) {
            if (overlap(s.top, s.bottom, y) < half || !is_solid(cell_at(image, x, y))) continue;
            if (count++ == 0) {
                fx = x;
                fy = y;
            }
        }
    }
    if (count == 0) return;
    out.warning(Check::enemy_in_solid,
                enemy_name(i, p) + " walks through solid ground at " + cell_name(fx, fy) +
                    (count > 1 ? " and " + std::to_string(count - 1) + " more cell" + (count > 2 ? "s" : "") : "") +
                    ": move it or shorten its walk",
                p.x, p.y, i);
}

// Ground the hero can stand on with his feet on row g, his left column at x: ground under one of
// his two columns, none in the row above it, and nothing that ends his stay (water, a hazard, the exit).
bool stands(const Image& image, int x, int g) {
    const int under[2] = {cell_at(image, x, g), cell_at(image, x + 1, g)};
    if (!is_ground(under[0]) && !is_ground(under[1])) return false;
    if (is_ground(cell_at(image, x, g - 1)) || is_ground(cell_at(image, x + 1, g - 1))) return false;
    for (int c : under)
        if (is_deadly(c) || is_exit(c)) return false;
    return true;
}

// True when the hero, standing on some ground below the enemy's row within its walk (or at the
// height of a jump from there), meets the swept box.
bool meets_hero(const Image& image, const Placement& p, const Sweep& s) {
    for (int x = std::max(0, s.left / cell_px - 3); x <= std::min(map_size - 1, s.right / cell_px); ++x) {
        const int hero_left_min = x * cell_px, hero_left_max = x * cell_px + last_offset;
        if (hero_left_min > s.right || hero_left_max + hero_reach_right < s.left) continue;
        for (int g = p.y + 1; g < map_size; ++g) {
            const int top = (g - 2) * cell_px + hero_stand_yo;
            if (top - hero_jump_rise > s.bottom) break;
            if (top + hero_reach_down >= s.top && stands(image, x, g)) return true;
        }
    }
    return false;
}

void warn_out_of_reach(const Image& image, int i, const Placement& p, const Sweep& s, Findings& out) {
    if (meets_hero(image, p, s)) return;
    out.warning(Check::enemy_out_of_reach,
                enemy_name(i, p) + " on row " + std::to_string(p.y) +
                    " never meets the hero, walking, standing or jumping on the ground below it: it can neither hurt "
                    "him nor be clubbed",
                p.x, p.y, i);
}

// A lost life puts the hero back on the start, where no enemy touches him; but he settles 2 pixels
// onto the ground in the next tick, and from then on an enemy walking through the start hurts him.
void warn_over_start(const Image& image, int i, const Placement& p, const Sweep& s, Findings& out) {
    int x = 0, y = 0;
    if (!start_cell(image, x, y)) return;
    const int left = x * cell_px, top = y * cell_px;
    if (left > s.right || left + hero_reach_right < s.left) return;
    if (top > s.bottom || top + hero_stand_yo + hero_reach_down < s.top) return;
    out.warning(Check::enemy_over_start,
                enemy_name(i, p) + " walks through the start " + cell_name(x, y) +
                    ": the hero is safe there only until he settles on the ground",
                p.x, p.y, i);
}

void warn_enemies(const Image& image, Findings& out) {
    for (int i = 0; i < slots; ++i) {
        const Placement p = slot(image, i);
        if (!walks(p)) continue;
        const Sweep s = sweep(p);
        warn_solid(image, i, p, s, out);
        warn_out_of_reach(image, i, p, s, out);
        warn_over_start(image, i, p, s, out);
    }
}

}  // namespace

bool start_cell(const Image& image, int& x, int& y) {
    bool found = false;
    for (int cx = 0; cx < map_size; ++cx)
        for (int cy = 0; cy < map_size; ++cy)
            if (image[cell_word(cx, cy)] == obj::start_marker) {
                x = cx;
                y = cy;
                found = true;
            }
    return found;
}

std::vector<Finding> check_level(const Image& image) {
    Findings out;
    check_start(image, out);
    check_exit(image, out);
    check_enemies(image, out);
    check_area(image, out);
    warn_backwards(image, out);
    warn_enemies(image, out);
    return std::move(out.list);
}

const char* headline(Check check) {
    switch (check) {
    case Check::no_start: return "no start marker";
    case Check::several_starts: return "more than one start marker";
    case Check::start_sunk: return "the start is sunk in the ground";
    case Check::start_in_air: return "no ground under the start";
    case Check::start_on_deadly: return "the start stands on water or a hazard";
    case Check::start_on_exit: return "the start stands on the exit";
    case Check::start_off_screen: return "the start is off the first screen";
    case Check::no_exit: return "no level exit";
    case Check::enemy_unused_slot: return "an enemy never plays";
    case Check::enemy_no_end: return "an enemy has no patrol end";
    case Check::enemy_end_row: return "an enemy's patrol end is on another row";
    case Check::enemy_one_column: return "an enemy's patrol ends are one column";
    case Check::enemy_off_map: return "an enemy reaches outside the map";
    case Check::enemy_off_view: return "an enemy patrols out of view";
    case Check::hidden_column: return "something in column 99, never shown";
    case Check::column_without_ground: return "a column has no ground";
    case Check::ground_at_top: return "ground too near the top of the map";
    case Check::enemy_backwards: return "an enemy walks backwards";
    case Check::enemy_in_solid: return "an enemy walks through solid ground";
    case Check::enemy_out_of_reach: return "an enemy never meets the hero";
    case Check::enemy_over_start: return "an enemy walks through the start";
    }
    return "?";
}

}  // namespace level
