// main.cpp -- mkdat: builds brastok.dat from the object list and the sources under assets/
#include "level/catalogue.h"
#include "level/play_palette.h"
#include "tools/datafile/datafile_writer.h"
#include "tools/mkdat/art.h"
#include "tools/mkdat/contact_sheet.h"
#include "tools/mkdat/manifest.h"
#include "tools/mkdat/music.h"
#include "tools/mkdat/psf_font.h"
#include "tools/mkdat/sound.h"
#include "tools/picture/png_file.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {

// fonts starts with a default directory. The other options stay empty until given, and parse
// requires assets and output.
struct Options {
    std::string assets, fonts = "/usr/share/consolefonts", output, midi_out, contact_sheet;
};

const char* usage =
    "usage: mkdat --assets DIR --output FILE [--fonts DIR] [--midi-out DIR] [--contact-sheet PNG]\n"
    "  Builds the data file FILE from DIR/datafile.txt and the files it names. Console fonts are looked up\n"
    "  in --fonts; --midi-out also writes each tune as a standard MIDI file there; --contact-sheet draws\n"
    "  every picture with its index into one PNG, for review.\n";

// Each recognised flag takes the next argument as its value. An unknown flag, or a flag with no
// value after it, leaves ok false and fails the whole parse. A repeated flag keeps its last value.
bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        // Advances i past the consumed value, so the outer loop resumes at the next flag.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        bool ok = false;
        if (!std::strcmp(argv[i], "--assets")) ok = value(o.assets);
        else if (!std::strcmp(argv[i], "--fonts")) ok = value(o.fonts);
        else if (!std::strcmp(argv[i], "--output")) ok = value(o.output);
        else if (!std::strcmp(argv[i], "--midi-out")) ok = value(o.midi_out);
        else if (!std::strcmp(argv[i], "--contact-sheet")) ok = value(o.contact_sheet);
        if (!ok) return false;
    }
    return !o.assets.empty() && !o.output.empty();
}

// Linear search for the manifest line whose first..last range holds index. read_manifest makes
// each index in 0..count_with_backdrops-1 belong to exactly one entry, so within that range the
// throw is not reached.
const mkdat::Entry& entry_of(const std::vector<mkdat::Entry>& entries, int index) {
    for (const auto& e : entries)
        if (index >= e.first && index <= e.last) return e;
    throw std::logic_error("object list lost an index");  // read_manifest checked the coverage
}

std::string object_name(const mkdat::Entry& e, int index) {
    char buf[48];
    // Index 7 with recipe "box" gives "007_BOX". snprintf cuts anything longer than the buffer.
    std::snprintf(buf, sizeof buf, "%03d_%s", index, e.recipe.c_str());
    std::string s = buf;
    for (char& ch : s) ch = char(std::toupper(static_cast<unsigned char>(ch)));
    return s;
}

// Returns the last path component up to its first dot: "songs/title.v2.txt" gives "title".
std::string stem(const std::string& path) {
    const auto slash = path.find_last_of('/');
    std::string s = slash == std::string::npos ? path : path.substr(slash + 1);
    return s.substr(0, s.find('.'));
}

// Font files are looked up under the --fonts directory, not under assets, and read_maybe_gzipped
// reads them.
mkdat::PsfFont console_font(const Options& o, const mkdat::Entry& e) {
    if (e.recipe != "psf") throw std::runtime_error(e.where + ": fonts are made by 'psf FILE'");
    return mkdat::parse_psf(mkdat::read_maybe_gzipped(o.fonts + "/" + mkdat::text_arg(e, 0)));
}

mkdat::Colours palette_file(const Options& o, const mkdat::Entry& e) {
    if (e.recipe != "file") throw std::runtime_error(e.where + ": palettes are made by 'file PATH'");
    return mkdat::read_palette(o.assets + "/" + mkdat::text_arg(e, 0));
}

// The game replaces palette entries 192..254 while it plays, so no art drawn in the game palette may use them.
void check_game_colours(const datafile::Bitmap& b, int index) {
    // Any pixel that in_ramp accepts stops the build and names the object and the entry it used.
    for (uint8_t px : b.pixels)
        if (level::in_ramp(px))
            throw std::runtime_error("object " + std::to_string(index) + " uses palette entry " + std::to_string(px) +
                                     ", which the game replaces");
}

// These four pictures are exempt from check_game_colours and are flagged as title art on the
// contact sheet.
bool uses_title_palette(int index) {
    using namespace level::obj;
    return index == title_background || index == title_sprite_a || index == title_sprite_b || index == title_strip;
}

void write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
    // Opens in binary mode. A failed open, a short write or a failed close all raise the same
    // error.
    std::FILE* f = std::fopen(path.c_str(), "wb");
    const bool ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if ((f && std::fclose(f) != 0) || !ok) throw std::runtime_error("cannot write " + path);
}

void build(const Options& o) {
    using namespace level::obj;
    const auto entries = mkdat::read_manifest(o.assets + "/datafile.txt");
    mkdat::ArtContext ctx;
    ctx.assets = o.assets;
    // Palettes and fonts are read first because ctx carries them into every bitmap drawn in the
    // loop below.
    ctx.game = palette_file(o, entry_of(entries, game_palette));
    ctx.title = palette_file(o, entry_of(entries, title_palette));
    const mkdat::PsfFont small = console_font(o, entry_of(entries, font_small));
    const mkdat::PsfFont large = console_font(o, entry_of(entries, font_large));
    ctx.small = mkdat::ascii_font(small);
    ctx.large = mkdat::ascii_font(large);

    datafile::Writer out;
    std::vector<mkdat::SheetPicture> sheet;
    // Every index from 0 up is made in ascending order, by the recipe of its manifest entry and
    // the kind the catalogue gives it.
    for (int i = 0; i < count_with_backdrops; ++i) {
        const mkdat::Entry& e = entry_of(entries, i);
        const std::string name = object_name(e, i);
        switch (level::kind_of(i)) {
        case level::Kind::bitmap: {
            const datafile::Bitmap b = mkdat::draw_standin(e, i, ctx);
            if (!uses_title_palette(i)) check_game_colours(b, i);
            out.add_bitmap(b, name);
            // Pictures are kept only when a contact sheet was asked for.
            if (!o.contact_sheet.empty()) sheet.push_back({i, b, uses_title_palette(i)});
            break;
        }
        case level::Kind::palette:
            // Any palette object other than game_palette receives the title palette.
            out.add_palette(i == game_palette ? ctx.game.palette : ctx.title.palette, name);
            break;
        case level::Kind::font:
            // Any font object other than font_small receives the large font.
            out.add_font(i == font_small ? ctx.small : ctx.large, name);
            break;
        case level::Kind::sample:
            out.add_sample(mkdat::effect_sample(e, o.assets), name);
            break;
        case level::Kind::midi: {
            if (e.recipe != "tune") throw std::runtime_error(e.where + ": music is made by 'tune PATH'");
            // The optional .mid copy is named after the tune file's stem, so "music/intro.txt"
            // becomes "intro.mid" in the --midi-out directory.
            const datafile::Midi m = mkdat::read_tune(o.assets + "/" + mkdat::text_arg(e, 0));
            if (!o.midi_out.empty())
                write_file(o.midi_out + "/" + stem(mkdat::text_arg(e, 0)) + ".mid", mkdat::standard_midi_file(m));
            out.add_midi(m, name);
            break;
        }
        }
    }
    // The contact sheet is written before the data file, so an error here leaves the existing
    // output untouched.
    if (!o.contact_sheet.empty())
        write_file(o.contact_sheet,
                   picture::encode_png(mkdat::contact_sheet(sheet, ctx.game.palette, ctx.title.palette, ctx.small)));
    // Written beside the target and renamed, so a failed build never leaves a half file that looks current.
    const std::string part = o.output + ".part";
    std::string error;
    if (!out.save(part, error)) throw std::runtime_error(error);
    // If the rename fails, the .part file is removed and the target keeps its previous contents.
    if (std::rename(part.c_str(), o.output.c_str()) != 0) {
        std::remove(part.c_str());
        throw std::runtime_error("cannot replace " + o.output);
    }
}

}  // namespace

// Exits with 2 and the usage text for bad arguments, 1 with the message for any build error, and 0
// on success.
int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        std::fputs(usage, stderr);
        return 2;
    }
    try {
        build(o);
    } catch (const std::exception& ex) {
        std::fprintf(stderr, "mkdat: %s\n", ex.what());
        return 1;
    }
    return 0;
}
