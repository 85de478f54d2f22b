// lint.cpp -- static checks of a level against the rules of play and of the camera
#include "lint.h"

#include "level/catalogue.h"
#include "level/cells.h"
#include "level/enemy_types.h"
#include "level/geometry.h"

#include <algorithm>
#include <array>
#include <set>

namespace lvtool {

namespace {

namespace obj = level::obj;

// The camera never shows the last column (its widest reach ends in column 98).
constexpr int last_shown_column = 98;
// The first screen: the camera starts at column 0, row 85 and shows 20 columns and 12.5 rows.
constexpr int first_screen_columns = 19, first_screen_top = 85, first_screen_bottom = 96;
// A hero standing on row 3 jumps to row -1: ground above it lets him leave the map at the top.
constexpr int highest_ground_row = 4;

int at(const level::Image& image, int x, int y) { return level::cell_at(image, x, y); }

std::string cell_name(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

void check_start(const level::Image& image, std::vector<std::string>& faults) {
    int count = 0;
    for (int w = 0; w < level::cells; ++w) count += image[w] == obj::start_marker;
    if (count != 1) {
        faults.push_back(std::to_string(count) + " start markers: a level needs exactly one");
        if (count == 0) return;
    }
    int x = 0, y = 0;
    start_cell(image, x, y);
    const std::string where = "the start " + cell_name(x, y);
    const int below1[2] = {at(image, x, y + 1), at(image, x + 1, y + 1)};
    const int below2[2] = {at(image, x, y + 2), at(image, x + 1, y + 2)};
    if (level::is_ground(below1[0]) || level::is_ground(below1[1]))
        faults.push_back(where + " has ground one row below it: the hero would stand inside it");
    else if (!level::is_ground(below2[0]) && !level::is_ground(below2[1]))
        faults.push_back(where + " has no ground two rows below it");
    for (int c : below2) {
        if (level::is_deadly(c)) faults.push_back(where + " stands on water or a hazard");
        if (level::is_exit(c)) faults.push_back(where + " stands on the exit");
    }
    if (x > first_screen_columns - 1 || y < first_screen_top || y > first_screen_bottom)
        faults.push_back(where + " is off the first screen (columns 0.." + std::to_string(first_screen_columns - 1) +
                         ", rows " + std::to_string(first_screen_top) + ".." + std::to_string(first_screen_bottom) + ")");
}

void check_enemies(const level::Image& image, std::vector<std::string>& faults) {
    const int ncount = image[level::ncount_word];
    for (int i = 0; i < level::slots; ++i) {
        const level::Placement p = level::slot(image, i);
        if (p.type == level::empty) continue;
        const std::string who = "enemy in slot " + std::to_string(i) + " (type " + std::to_string(p.type) + ")";
        if (i > ncount) faults.push_back(who + " lies above the highest slot in use, " + std::to_string(ncount) + ": it never plays");
        if (p.x2 == level::empty || p.extra == level::empty) {
            faults.push_back(who + " has no second patrol end");
            continue;
        }
        if (p.extra != p.y) faults.push_back(who + ": its second end is on row " + std::to_string(p.extra) + ", not on its own row " + std::to_string(p.y));
        if (p.x == p.x2) faults.push_back(who + ": both patrol ends are column " + std::to_string(p.x) + ", so it walks off the map");
        const int w = level::nastydim[p.type * 2], h = level::nastydim[p.type * 2 + 1];
        const int top = p.y * level::cell_px + level::nme4[p.type], bottom = top + h - 1;
        if (p.y < 0 || p.y >= level::map_size || top < 0 || bottom >= level::map_size * level::cell_px)
            faults.push_back(who + " on row " + std::to_string(p.y) + ": its picture reaches outside the map");
        const int left = std::min(p.x, p.x2), right = std::max(p.x, p.x2);
        if (left < 0 || right * level::cell_px + w > (last_shown_column + 1) * level::cell_px)
            faults.push_back(who + " patrols columns " + std::to_string(left) + ".." + std::to_string(right) +
                             ": it must stay inside the columns the camera shows, 0.." + std::to_string(last_shown_column));
    }
}

void check_pictures(const level::Image& image, const DATAFILE* data, std::vector<std::string>& faults) {
    std::set<int> codes;
    for (int w = 0; w < level::cells; ++w)
        if (image[w] != level::empty && image[w] != obj::start_marker) codes.insert(image[w]);
    for (int c : codes) {
        const BITMAP* b = data[c].type == DAT_BITMAP ? static_cast<const BITMAP*>(data[c].dat) : nullptr;
        bool visible = false;
        for (int y = 0; b && y < b->h && !visible; ++y)
            for (int x = 0; x < b->w && !visible; ++x) visible = b->line[y][x] != 0;
        if (!visible) faults.push_back("code " + std::to_string(c) + " has no picture in the data file");
    }
}

void check_area(const level::Image& image, std::vector<std::string>& faults) {
    int rightmost = -1;
    for (int x = 0; x < level::map_size; ++x)
        for (int y = 0; y < level::map_size; ++y)
            if (at(image, x, y) != level::empty) rightmost = std::max(rightmost, x);
    for (int y = 0; y < level::map_size; ++y)
        if (at(image, last_shown_column + 1, y) != level::empty) {
            faults.push_back("column " + std::to_string(last_shown_column + 1) + " is never shown, yet " +
                             cell_name(last_shown_column + 1, y) + " holds code " +
                             std::to_string(at(image, last_shown_column + 1, y)));
            break;
        }
    for (int x = 0; x <= std::min(rightmost, last_shown_column); ++x) {
        bool floor = false;
        for (int y = 0; y < level::map_size && !floor; ++y) floor = level::is_ground(at(image, x, y));
        if (!floor) faults.push_back("column " + std::to_string(x) + " has no ground at all: a hero there falls out of the map");
    }
    for (int x = 0; x < level::map_size; ++x)
        for (int y = 0; y < highest_ground_row; ++y)
            if (level::is_ground(at(image, x, y))) {
                faults.push_back("ground at " + cell_name(x, y) + " lets the hero jump off the top of the map");
                return;
            }
}

}  // namespace

bool start_cell(const level::Image& image, int& x, int& y) {
    bool found = false;
    for (int cx = 0; cx < level::map_size; ++cx)
        for (int cy = 0; cy < level::map_size; ++cy)
            if (image[level::cell_word(cx, cy)] == obj::start_marker) {
                x = cx;
                y = cy;
                found = true;
            }
    return found;
}

std::vector<std::string> warnings(const level::Image& image) {
    std::vector<std::string> out;
    for (int i = 0; i < level::slots; ++i) {
        const level::Placement p = level::slot(image, i);
        if (p.type < 0 || p.type >= level::enemy_types || p.x2 == level::empty || p.x2 == p.x) continue;
        // Pictures face left as stored: an enemy that starts unmirrored must set off to the left,
        // one that starts mirrored to the right, or every leg shows its back to the way it walks.
        const bool starts_mirrored = level::nme3[p.type] != 0;
        const bool sets_off_right = p.x2 > p.x;
        if (starts_mirrored == sets_off_right) continue;
        out.push_back("enemy in slot " + std::to_string(i) + " (type " + std::to_string(p.type) + ") walks backwards: it sets off " +
                      (sets_off_right ? "right" : "left") + " from column " + std::to_string(p.x) + " facing " +
                      (sets_off_right ? "left" : "right") + "; start it at column " + std::to_string(p.x2) + " and send it to " +
                      std::to_string(p.x));
    }
    return out;
}

std::vector<std::string> lint(const level::Image& image, const DATAFILE* data) {
    std::vector<std::string> faults;
    check_start(image, faults);
    bool exit = false;
    for (int w = 0; w < level::cells && !exit; ++w) exit = level::is_exit(image[w]);
    if (!exit) faults.push_back("no level exit (code 438 or 439)");
    check_enemies(image, faults);
    if (data) check_pictures(image, data, faults);
    check_area(image, faults);
    return faults;
}

}  // namespace lvtool
