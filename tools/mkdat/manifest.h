// manifest.h -- the text sources of brastok.dat: the object list and the palette files
#pragma once

#include "tools/datafile/datafile_writer.h"

#include <map>
#include <string>
#include <vector>

namespace mkdat {

// One line of the object list: objects first..last are all made by `recipe` with `args`.
struct Entry {
    int first = 0, last = 0;
    std::string kind;    // bitmap, palette, font, sample, midi
    std::string recipe;  // how the object is made, read by the part that makes that kind
    std::vector<std::string> args;
    std::string where;   // "file:line", for messages
};

// Reads "first last kind recipe args..." lines; '#' starts a comment. Throws std::runtime_error on a
// malformed line, a kind that the catalogue does not allow at an index, or indices missing or listed twice.
std::vector<Entry> read_manifest(const std::string& path);

// A palette and its named colour families: each name covers a run of entries, dark to light.
struct Colours {
    datafile::Palette palette{};
    std::map<std::string, std::pair<int, int>> families;

    // Entry `level` (0 darkest .. 15 lightest) of family `name`; throws when there is no such family.
    uint8_t shade(const std::string& name, int level) const;
    // The single entry of a one-colour family (or the first entry of a longer one).
    uint8_t entry(const std::string& name) const { return shade(name, 0); }
};

// Reads a palette file: "ramp NAME FIRST LAST R G B R G B [R G B...]" (a gradient through evenly spread
// stops from FIRST to LAST),
// "colour NAME INDEX R G B" and "include FILE" (relative to the including file); components are 0..63.
// Entries no line sets stay black.
Colours read_palette(const std::string& path);

// Whole-number argument `i` of an entry; throws with the entry's place when it is missing or not a number.
int int_arg(const Entry& e, size_t i);
// Text argument `i`, or `fallback` when the entry has fewer arguments.
std::string text_arg(const Entry& e, size_t i, const std::string& fallback = {});

}  // namespace mkdat
