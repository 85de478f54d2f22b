// datpeek.cpp -- prints colours from brastok.dat as the display shows them, for end-to-end pixel checks
#include "level/catalogue.h"
#include "level/play_palette.h"

#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void print_rgb(const RGB& c) {
    // A 6-bit component c shows on a 24-bit display as (c << 2) | (c >> 4).
    std::printf("%d,%d,%d\n", (c.r << 2) | (c.r >> 4), (c.g << 2) | (c.g >> 4), (c.b << 2) | (c.b >> 4));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: datpeek FILE.dat palette PALETTE INDEX\n"
                     "       datpeek FILE.dat pixel BITMAP X Y PALETTE\n"
                     "       datpeek FILE.dat pixels BITMAP PALETTE X Y [X Y]...\n"
                     "       datpeek FILE.dat text-colour\n");
        return 2;
    }
    install_allegro(SYSTEM_NONE, &errno, atexit);
    set_color_depth(8);
    set_color_conversion(COLORCONV_NONE);
    DATAFILE* d = load_datafile(argv[1]);
    if (!d) {
        std::fprintf(stderr, "datpeek: cannot load %s\n", argv[1]);
        return 1;
    }
    // The game's text (status line, bonus, final score) as the play palette shows it.
    if (std::strcmp(argv[2], "text-colour") == 0) {
        print_rgb(static_cast<RGB*>(d[level::obj::game_palette].dat)[level::text_colour]);
        return 0;
    }
    if (std::strcmp(argv[2], "palette") == 0 && argc == 5) {
        const RGB* pal = static_cast<RGB*>(d[std::atoi(argv[3])].dat);
        print_rgb(pal[std::atoi(argv[4])]);
        return 0;
    }
    if (std::strcmp(argv[2], "pixel") == 0 && argc == 7) {
        BITMAP* b = static_cast<BITMAP*>(d[std::atoi(argv[3])].dat);
        const RGB* pal = static_cast<RGB*>(d[std::atoi(argv[6])].dat);
        print_rgb(pal[getpixel(b, std::atoi(argv[4]), std::atoi(argv[5]))]);
        return 0;
    }
    // Many points in one call, a line each: loading the data file is most of a call's time.
    if (std::strcmp(argv[2], "pixels") == 0 && argc % 2 == 1) {
        BITMAP* b = static_cast<BITMAP*>(d[std::atoi(argv[3])].dat);
        const RGB* pal = static_cast<RGB*>(d[std::atoi(argv[4])].dat);
        for (int i = 5; i + 1 < argc; i += 2) print_rgb(pal[getpixel(b, std::atoi(argv[i]), std::atoi(argv[i + 1]))]);
        return 0;
    }
    std::fprintf(stderr, "datpeek: unknown request\n");
    return 2;
}
END_OF_MAIN()
