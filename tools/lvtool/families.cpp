// families.cpp -- the table of tile families and the rule that picks a block's shape from its neighbours
#include "families.h"

#include <algorithm>
#include <array>

namespace lvtool {

namespace {

// Shapes in the order of the families' codes: first code + the shape's value.
enum Shape { tl, t, tr, l, c, r, bl, b, br, itl, itr, ibl, ibr, pt, pm, pb, hl, hm, hr, shapes };

}  // namespace

struct Family {
    const char* name;
    std::array<int, shapes> code;  // the code of each shape
    int one;                       // a lone block
    int first, last;               // the family's codes, all of which join with it
    std::array<int, 7> also;       // further codes that join with it (0: none)
};

namespace {

constexpr std::array<int, shapes> run(int first) {
    std::array<int, shapes> a{};
    for (int i = 0; i < shapes; ++i) a[i] = first + i;
    return a;
}

// Ashlar has no one-high ledge pieces: its ledges take the top row's corners and top.
constexpr std::array<int, shapes> ashlar_shapes() {
    std::array<int, shapes> a = run(322);
    a[hl] = a[tl];
    a[hm] = a[t];
    a[hr] = a[tr];
    return a;
}

constexpr std::array<Family, 8> families = {{
    {"meadow", run(192), 175, 192, 210, {175, 176, 177, 181, 182, 184, 185}},
    {"rock", run(223), 242, 223, 245, {}},
    {"brick", run(292), 311, 292, 311, {}},
    {"ashlar", ashlar_shapes(), 338, 322, 339, {}},
    {"snow", run(381), 400, 381, 400, {}},
    // Deep rock has no lone block; a lone cell shows a column's top.
    {"deeprock", run(412), 412 + pt, 412, 430, {}},
    {"dungeon", run(441), 460, 441, 465, {}},
    {"sandstone", run(471), 490, 471, 491, {}},
}};

}  // namespace

const Family* family_named(const std::string& name) {
    for (const Family& f : families)
        if (name == f.name) return &f;
    return nullptr;
}

const Family* family_of(int code) {
    for (const Family& f : families) {
        if (code >= f.first && code <= f.last) return &f;
        if (code > 0 && std::find(f.also.begin(), f.also.end(), code) != f.also.end()) return &f;
    }
    return nullptr;
}

const char* family_name(const Family& f) { return f.name; }

int shape_code(const Family& f, const Neighbours& n) {
    if (!n.left && !n.right) {
        if (!n.up && !n.down) return f.one;
        return f.code[!n.up ? pt : !n.down ? pb : pm];
    }
    if (!n.up && !n.down) return f.code[!n.left ? hl : !n.right ? hr : hm];
    if (!n.up) return f.code[!n.left ? tl : !n.right ? tr : t];
    if (!n.down) return f.code[!n.left ? bl : !n.right ? br : b];
    if (!n.left) return f.code[l];
    if (!n.right) return f.code[r];
    if (!n.up_left) return f.code[itl];
    if (!n.up_right) return f.code[itr];
    if (!n.down_left) return f.code[ibl];
    if (!n.down_right) return f.code[ibr];
    return f.code[c];
}

int family_count() { return static_cast<int>(families.size()); }
const Family& family_at(int i) { return families[static_cast<std::size_t>(i)]; }

}  // namespace lvtool
