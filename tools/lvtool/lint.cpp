// lint.cpp -- the level module's checks as lines of text, with the check of the data file's pictures
#include "lint.h"

#include "level/catalogue.h"
#include "level/checks.h"

#include <set>

namespace lvtool {

namespace {

void check_pictures(const level::Image& image, const DATAFILE* data, std::vector<std::string>& faults) {
    std::set<int> codes;
    for (int w = 0; w < level::cells; ++w)
        if (image[w] != level::empty && image[w] != level::obj::start_marker) codes.insert(image[w]);
    for (int c : codes) {
        const BITMAP* b = data[c].type == DAT_BITMAP ? static_cast<const BITMAP*>(data[c].dat) : nullptr;
        bool visible = false;
        for (int y = 0; b && y < b->h && !visible; ++y)
            for (int x = 0; x < b->w && !visible; ++x) visible = b->line[y][x] != 0;
        if (!visible) faults.push_back("code " + std::to_string(c) + " has no picture in the data file");
    }
}

// The checks of the part of the map in view, which lvtool has always reported after the pictures.
bool about_the_area(level::Check c) {
    return c == level::Check::hidden_column || c == level::Check::column_without_ground || c == level::Check::ground_at_top;
}

}  // namespace

std::vector<std::string> warnings(const level::Image& image) {
    std::vector<std::string> out;
    for (const level::Finding& f : level::check_level(image))
        if (f.severity == level::Severity::warning) out.push_back(f.text);
    return out;
}

std::vector<std::string> lint(const level::Image& image, const DATAFILE* data) {
    std::vector<std::string> faults;
    bool pictures_done = data == nullptr;
    for (const level::Finding& f : level::check_level(image)) {
        if (f.severity != level::Severity::fault) continue;
        if (!pictures_done && about_the_area(f.check)) {
            check_pictures(image, data, faults);
            pictures_done = true;
        }
        faults.push_back(f.text);
    }
    if (!pictures_done) check_pictures(image, data, faults);
    return faults;
}

}  // namespace lvtool
