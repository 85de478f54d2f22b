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
    }
    return "?";
}

}  // namespace level
