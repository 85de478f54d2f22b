// lvtool.cpp -- the level tool: builds, dumps, renders and checks levels, and finds routes through them
#include "animate.h"
#include "level_source.h"
#include "lint.h"
#include "render.h"
#include "route.h"
#include "safe_start.h"
#include "search.h"
#include "trial.h"

#include "game/sim.h"
#include "game/state.h"
#include "level/atomic_write.h"
#include "level/data_path.h"
#include "level/datafile_check.h"
#include "level/regular_file.h"
#include "level/text.h"
#include "platform/command_line.h"
#include "tools/picture/png_file.h"

#include <allegro.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The text --help prints to standard output; read_line exits with status 0 after printing it.
constexpr const char* usage =
    "usage: lvtool build SOURCE OUTPUT.lvx     build a level file from a level source\n"
    "       lvtool dump LEVEL.lvx [SOURCE] [--like OLD]\n"
    "                                           write a level file as a level source (to stdout without\n"
    "                                           SOURCE), with the legend characters of the source OLD\n"
    "       lvtool render LEVEL.lvx OUT.png [--crop] [--data FILE]\n"
    "                                           draw the whole level (--crop: only the part in use)\n"
    "       lvtool check LEVEL.lvx [--route ROUTE] [--no-search] [--threads N] [--data FILE]\n"
    "                                           check the level; search for a way from its start to its exit\n"
    "                                           (enemies left out), and play ROUTE with the enemies\n"
    "       lvtool route LEVEL.lvx OUT.route [--no-enemies] [--threads N] [--data FILE]\n"
    "                                           find a way to the exit with the enemies in play and save it;\n"
    "                                           the search plays on N threads (one a core), with the same result\n"
    "       lvtool gif LEVEL.lvx ROUTE OUT.gif [--scale N] [--every K] [--number L] [--data FILE]\n"
    "                                           play ROUTE and draw it as an animated GIF of the game's\n"
    "                                           own frames: one every K ticks (1), each pixel N x N (1),\n"
    "                                           the level played as level L (1 to 3, 1), with its backdrop\n"
    "       lvtool --help                       show this text\n"
    "       lvtool --version                    show the version\n"
    "Options may stand anywhere; after -- every word is an argument. The data file is brastok.dat\n"
    "beside the level, else in the current folder, else the installed one, unless --data names another.\n";

// Reads a text file whole; a folder, a pipe or a device is refused with the reason in `error`.
bool read_text(const char* path, std::string& out, std::string& error) {
    int fd = -1;
    // On failure fd is left unused and nothing is closed. Only an opened file reaches the read
    // loop below.
    const level::Status opened = level::open_regular(path, fd);
    if (!opened.ok) {
        error = std::string(path) + ": " + opened.text;
        return false;
    }
    std::string text;
    char block[65536];
    ssize_t got = 0;
    while ((got = read(fd, block, sizeof block)) > 0) text.append(block, static_cast<std::size_t>(got));
    // errno is saved before close, which may change it; the message must give the read's reason,
    // not the close's.
    const int read_errno = errno;
    close(fd);
    // A negative count means the loop ended on an error rather than at end of file. The partial
    // text is dropped and `out` keeps its old value.
    if (got < 0) {
        error = std::string(path) + ": cannot read: " + std::strerror(read_errno);
        return false;
    }
    out = std::move(text);
    return true;
}

// True, with a message, when `output` is one of `inputs` by whatever path: writing it would destroy
// what the command reads.
bool refused_output(const char* output, std::initializer_list<const char*> inputs) {
    // Null and empty inputs are skipped. For example, render passes data_path's empty result when
    // brastok.dat cannot be found; open_data reports that case afterwards.
    for (const char* input : inputs)
        if (input && *input && level::same_file(output, input)) {
            std::fprintf(stderr, "lvtool: %s: is %s, an input of this command; name another file for the output\n",
                         output, input);
            return true;
        }
    return false;
}

// Through the atomic writer, so a write that fails half way (a full disk) leaves the old text whole.
bool write_text(const char* path, const std::string& text) {
    // The text's bytes are passed as they are, as unsigned char, to the same writer the PNG output
    // uses.
    const level::Status st =
        level::write_atomically(path, reinterpret_cast<const unsigned char*>(text.data()), text.size());
    if (!st.ok) std::fprintf(stderr, "lvtool: %s\n", st.text.c_str());
    return st.ok;
}

// Callers end the command with status 1 when this returns false. The reader's own message has
// already gone to standard error by then.
bool read_level(const char* path, level::Image& image) {
    const level::Status st = level::read_file(path, image);
    if (!st.ok) std::fprintf(stderr, "lvtool: %s\n", st.text.c_str());
    return st.ok;
}

// What the options set; any option may stand anywhere on the line.
struct Options {
    // Empty means: look for brastok.dat (data), play no route (route), and let format_source
    // choose every legend character (like).
    std::string data;
    std::string route;
    std::string like;
    bool crop = false, search = true, enemies = true;
    // The defaults of 1 match the "(1)" given for each of these in the usage text.
    int scale = 1, every = 1, number = 1;
    // --threads only accepts 1 to max_threads, so 0 can only come from this default.
    int threads = 0;  // the search's threads: 0, one a core
    bool help = false, version = false;
};

constexpr int max_scale = 8;
constexpr int max_every = 1000;
// The top value --number accepts, matching the usage's "1 to 3".
constexpr int level_count = 3;
constexpr int max_threads = 256;

// A whole number from min to max, or false with the reason in `error`.
bool parse_count(const char* option, const char* text, int min, int max, int& out, std::string& error) {
    char* end = nullptr;
    // errno is cleared first so that a leftover ERANGE from earlier code is not taken as this
    // conversion's overflow.
    errno = 0;
    const long v = std::strtol(text, &end, 10);
    // The checks refuse, in order: overflow, no digits at all, trailing text and a value out of
    // range. "--scale 9" gives 9 > 8, producing "--scale takes a whole number from 1 to 8, not
    // '9'". "4x" stops at 'x' and is refused too.
    if (errno != 0 || end == text || *end != '\0' || v < min || v > max) {
        error = std::string(option) + " takes a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
                ", not '" + level::shown(text) + "'";
        return false;
    }
    // Here v lies between min and max, so the narrowing to int keeps its value.
    out = int(v);
    return true;
}

// The commands, each a bit, so that a row of the options table says which commands take it.
struct Command {
    const char* name;
    // Each command has its own power of two, so a mask can hold any set of commands.
    unsigned bit;
    // Equal least and most means a fixed count. dump takes 1 or 2 because its SOURCE is optional.
    int least, most;         // how many arguments it takes after its name
    const char* arguments;   // their names, for the message when some are missing
};
constexpr Command build_cmd{"build", 1, 2, 2, "SOURCE OUTPUT.lvx"};
constexpr Command dump_cmd{"dump", 2, 1, 2, "LEVEL.lvx [SOURCE]"};
constexpr Command render_cmd{"render", 4, 2, 2, "LEVEL.lvx OUT.png"};
constexpr Command check_cmd{"check", 8, 1, 1, "LEVEL.lvx"};
constexpr Command route_cmd{"route", 16, 2, 2, "LEVEL.lvx OUT.route"};
constexpr Command gif_cmd{"gif", 32, 3, 3, "LEVEL.lvx ROUTE OUT.gif"};
constexpr std::array commands{build_cmd, dump_cmd, render_cmd, check_cmd, route_cmd, gif_cmd};
// 1+2+4+8+16+32 = 63: every command's bit. This lets --help and --version pass the check in
// read_line whatever the command.
constexpr unsigned any_command = 63;
// 4+8+16+32 = 60. Only these commands accept --data, and only these call open_data.
constexpr unsigned played = render_cmd.bit | check_cmd.bit | route_cmd.bit | gif_cmd.bit;  // these read brastok.dat

using Row = platform::OptionRow<Options>;
// The fourth field is the mask read_line tests against the command's bit. A setter returns false
// with the reason in its string to refuse a value, as parse_count does. --help and --version
// return the value of their assignment, which is true.
constexpr std::array option_rows{
    Row{"--help", "", "", any_command,
        [](Options& o, const char*, std::string&) { return o.help = true; }},
    Row{"--version", "", "", any_command,
        [](Options& o, const char*, std::string&) { return o.version = true; }},
    Row{"--data", "FILE", "", played,
        [](Options& o, const char* v, std::string&) { o.data = v; return true; }},
    Row{"--route", "ROUTE", "", check_cmd.bit,
        [](Options& o, const char* v, std::string&) { o.route = v; return true; }},
    Row{"--like", "OLD", "", dump_cmd.bit,
        [](Options& o, const char* v, std::string&) { o.like = v; return true; }},
    Row{"--scale", "N", "", gif_cmd.bit,
        [](Options& o, const char* v, std::string& e) { return parse_count("--scale", v, 1, max_scale, o.scale, e); }},
    Row{"--every", "K", "", gif_cmd.bit,
        [](Options& o, const char* v, std::string& e) { return parse_count("--every", v, 1, max_every, o.every, e); }},
    Row{"--number", "L", "", gif_cmd.bit,
        [](Options& o, const char* v, std::string& e) { return parse_count("--number", v, 1, level_count, o.number, e); }},
    Row{"--crop", "", "", render_cmd.bit,
        [](Options& o, const char*, std::string&) { return o.crop = true; }},
    Row{"--no-search", "", "", check_cmd.bit,
        [](Options& o, const char*, std::string&) { o.search = false; return true; }},
    Row{"--no-enemies", "", "", route_cmd.bit,
        [](Options& o, const char*, std::string&) { o.enemies = false; return true; }},
    Row{"--threads", "N", "", check_cmd.bit | route_cmd.bit,
        [](Options& o, const char* v, std::string& e) { return parse_count("--threads", v, 1, max_threads, o.threads, e); }},
};

// A command line read whole: the command, its arguments and its options, or the status to end with.
struct Line {
    // Stays null when the line is refused or only asks for help or the version.
    const Command* command = nullptr;
    std::vector<std::string> arguments;
    Options options;
    // 0 after --help or --version, 2 after a refusal; main returns it without running anything.
    int status = -1;   // -1: run the command
};

// Reads the whole command line; what it cannot use is one line on standard error and status 2.
Line read_line(int argc, char** argv) {
    Line line;
    const platform::CommandLine<Options> read =
        platform::read_command_line<Options>(option_rows, any_command, argc, argv, line.options);
    // Each refusal is one message on standard error plus status 2, and it returns the line as it
    // stands.
    const auto refuse = [&line](const std::string& why) {
        std::fprintf(stderr, "lvtool: %s (try --help)\n", why.c_str());
        line.status = 2;
        return line;
    };
    // Errors in the options are reported before --help is looked at, so a bad option is refused
    // even when --help is given with it.
    if (!read.error.empty()) return refuse(read.error);
    if (line.options.help || line.options.version) {
        // --help wins when both are given. Neither needs a command, so "lvtool --help" alone exits
        // with 0.
        std::fputs(line.options.help ? usage : platform::version_line("lvtool").c_str(), stdout);
        line.status = 0;
        return line;
    }
    if (read.arguments.empty()) return refuse("no command given");
    for (const Command& c : commands)
        if (read.arguments.front() == c.name) line.command = &c;
    if (!line.command) return refuse("unknown command " + level::shown(read.arguments.front()));
    const Command& c = *line.command;
    line.arguments.assign(read.arguments.begin() + 1, read.arguments.end());
    const int count = static_cast<int>(line.arguments.size());
    // For example, "lvtool gif a.lvx r.route" has 2 arguments against a least of 3, giving "gif
    // needs LEVEL.lvx ROUTE OUT.gif".
    if (count < c.least) return refuse(std::string(c.name) + " needs " + c.arguments);
    // The first surplus word sits at index `most`. "lvtool check a b" gives 2 > 1, producing
    // "unexpected argument b".
    if (count > c.most) return refuse("unexpected argument " + level::shown(line.arguments[std::size_t(c.most)]));
    // Options are checked against the command only once it is known. In "lvtool build s o --crop",
    // --crop's mask 4 & build's bit 1 = 0, giving "build takes no --crop".
    for (const Row* row : read.used)
        if (!(row->takers & c.bit)) return refuse(std::string(c.name) + " takes no " + std::string(row->name));
    return line;
}

// brastok.dat for the level at `level_path`: as --data names it, else beside the level, in the current
// folder or the installed one, as the programs find it; empty, with the folders tried in `looked`,
// when none has it.
std::string data_path(const char* level_path, const Options& o, std::vector<std::string>* looked = nullptr) {
    // A named data file is used as given, without any search, and `looked` is left untouched.
    if (!o.data.empty()) return o.data;
    std::vector<std::string> tried;
    const std::string found = level::find_datafile_for_level(level_path, level::installed_data_dir(), tried);
    if (looked) *looked = tried;
    return found;
}

// Loads brastok.dat (see data_path) without a display and opens the simulation on it; `drawn` keeps
// the full-size playfield and screen for a tool that looks at the pictures.
DATAFILE* open_data(const char* level_path, const Options& o, bool drawn = false) {
    std::vector<std::string> looked;
    const std::string path = data_path(level_path, o, &looked);
    if (path.empty()) {
        std::string places;
        for (std::size_t i = 0; i < looked.size(); ++i)
            places += (i == 0 ? "" : i + 1 == looked.size() ? " or " : ", ") + looked[i] + "/";
        std::fprintf(stderr, "lvtool: cannot find brastok.dat in %s; name it with --data FILE\n", places.c_str());
        return nullptr;
    }
    DATAFILE* data = level::open_datafile_for_tool("lvtool", path.c_str());
    // Every caller ends with status 1 on a null return.
    if (!data) return nullptr;
    // Play that nobody watches draws into one-pixel bitmaps: every picture clips away, and the
    // rules, which never read a pixel, run as they do on screen.
    if (!drawn) {
        // Only gif passes `drawn`. Render, check and route take these one-pixel targets.
        game::program.s = create_bitmap(1, 1);
        game::program.s2 = create_bitmap(1, 1);
        screen = create_bitmap(1, 1);
    }
    game::sim::open(data);
    return data;
}

int build(const char* source, const char* output) {
    // The clash is refused before anything is read or any temporary is removed.
    if (refused_output(output, {source})) return 1;
    level::remove_stale_temporaries(output);  // left by builds of this output that were killed half way
    std::string text, why;
    if (!read_text(source, text, why)) {
        std::fprintf(stderr, "lvtool: %s\n", why.c_str());
        return 1;
    }
    level::Image image;
    std::string error;
    // The error already carries the source's file name and line, so it is printed as it is.
    if (!lvtool::parse_source(text, source, image, error)) {
        std::fprintf(stderr, "lvtool: %s\n", error.c_str());
        return 1;
    }
    const level::Status st = level::write_file(output, image);
    if (!st.ok) {
        std::fprintf(stderr, "lvtool: %s\n", st.text.c_str());
        return 1;
    }
    return 0;
}

int dump(const char* input, const char* output, const Options& o) {
    // Without SOURCE the text goes to standard output, so there is nothing to compare. This
    // refusal ends with status 2, unlike refused_output's 1.
    if (output && level::same_file(output, input)) {
        std::fprintf(stderr, "lvtool: %s: is the level being dumped; name another file for its source\n", output);
        return 2;
    }
    level::Image image;
    if (!read_level(input, image)) return 1;
    std::string like, why;
    // A named old source is read whole. Empty `like` leaves every character to format_source.
    if (!o.like.empty() && !read_text(o.like.c_str(), like, why)) {
        std::fprintf(stderr, "lvtool: %s\n", why.c_str());
        return 1;
    }
    std::string text;
    // By its header, format_source fails only when the map uses more distinct codes than there are
    // legend characters.
    if (!lvtool::format_source(image, text, like)) {
        std::fprintf(stderr, "lvtool: %s: uses more distinct cell codes than a source can name\n", input);
        return 1;
    }
    if (!output) {
        std::fputs(text.c_str(), stdout);
        return 0;
    }
    return write_text(output, text) ? 0 : 1;
}

int render(const char* input, const char* output, const Options& o) {
    // The data file counts as an input, so the PNG can never replace brastok.dat.
    if (refused_output(output, {input, data_path(input, o).c_str()})) return 1;
    level::Image image;
    if (!read_level(input, image)) return 1;
    // The level is read before the data file is loaded, so a bad level fails without that cost.
    const DATAFILE* data = open_data(input, o);
    if (!data) return 1;
    // `{o.crop}` fills the RenderOptions. The true-colour image from render_level is encoded to
    // PNG bytes in memory before anything is written.
    const std::vector<uint8_t> png = picture::encode_png(lvtool::render_level(image, data, {o.crop}));
    const level::Status st = level::write_atomically(output, png.data(), png.size());
    if (!st.ok) std::fprintf(stderr, "lvtool: %s\n", st.text.c_str());
    return st.ok ? 0 : 1;
}

// Where a failed search came nearest the exit, for the designer.
std::string nearest(const lvtool::SearchResult& r) {
    // A negative column means the search recorded no position, so no clause is added.
    if (r.closest_x < 0) return "";
    return "; the hero got no nearer than cell (" + std::to_string(r.closest_x) + ", " + std::to_string(r.closest_y) + ")";
}

const char* outcome_text(lvtool::Outcome o) {
    switch (o) {
    case lvtool::Outcome::exit: return "reaches the exit";
    case lvtool::Outcome::life_lost: return "loses a life";
    case lvtool::Outcome::ended: return "ends the game";
    case lvtool::Outcome::playing: return "runs out before the exit";
    }
    // Reached only for a value outside the four enumerators.
    return "?";
}

int check(const char* input, const Options& o) {
    level::Image image;
    if (!read_level(input, image)) return 1;
    const DATAFILE* data = open_data(input, o);
    if (!data) return 1;
    // Data is non-null here, so the picture check runs among the faults.
    std::vector<std::string> faults = lvtool::lint(image, data);
    // Warnings, including those of unsafe_start, are printed at once and never change the exit
    // status; only faults do.
    for (const std::string& w : lvtool::warnings(image)) std::fprintf(stderr, "%s: warning: %s\n", input, w.c_str());
    for (const std::string& w : lvtool::unsafe_start(image)) std::fprintf(stderr, "%s: warning: %s\n", input, w.c_str());
    if (o.search) {
        lvtool::SearchOptions so;
        so.threads = o.threads;
        const lvtool::SearchResult r = lvtool::find_route(image, 1, so);
        // The route has one entry of keys per tick, so its length is the tick count. Seconds =
        // ticks × seconds_per_tick.
        if (r.found)
            std::printf("%s: the exit is %zu ticks (%.1f s) from the start without enemies (%ld situations, %ld ticks played)\n",
                        input, r.keys.size(), static_cast<double>(r.keys.size()) * lvtool::seconds_per_tick, r.states, r.ticks_run);
        else
            faults.push_back("no way from the start to the exit: " + r.why_not + nearest(r));
    }
    if (!o.route.empty()) {
        std::string error;
        std::vector<lvtool::Keys> keys;
        // An unreadable route is a fault too, printed with the others.
        if (!lvtool::read_route(o.route, keys, error)) {
            faults.push_back(error);
        } else {
            const lvtool::Playback p = lvtool::play_route(image, 1, keys);
            if (p.outcome == lvtool::Outcome::exit)
                std::printf("%s: the route reaches the exit with the enemies in %d ticks (%.1f s)\n", input, p.ticks,
                            p.ticks * lvtool::seconds_per_tick);
            else
                faults.push_back("the route " + std::string(outcome_text(p.outcome)) + " at tick " + std::to_string(p.ticks));
        }
    }
    // All faults come last, each prefixed with the level's path, and any one of them makes the
    // status 1.
    for (const std::string& f : faults) std::fprintf(stderr, "%s: %s\n", input, f.c_str());
    return faults.empty() ? 0 : 1;
}

int gif(const char* input, const char* route_path, const char* output, const Options& o) {
    // The route file and the data file are inputs as well, so the GIF cannot overwrite either.
    if (refused_output(output, {input, route_path, data_path(input, o).c_str()})) return 1;
    level::Image image;
    if (!read_level(input, image)) return 1;
    std::vector<lvtool::Keys> keys;
    std::string error;
    if (!lvtool::read_route(route_path, keys, error)) {
        std::fprintf(stderr, "lvtool: %s\n", error.c_str());
        return 1;
    }
    // True: gif needs full-size bitmaps because it draws the game's own frames.
    DATAFILE* data = open_data(input, o, true);
    if (!data) return 1;
    // Failures inside animate_route arrive as runtime_error; they are reported with the output's
    // name and give status 1.
    try {
        const lvtool::Animation a = lvtool::animate_route(image, keys, data, {o.scale, o.every, o.number}, output);
        // The frame time is in hundredths of a second. "ran out" replaces outcome_text's phrase
        // for a route that ends before the exit.
        std::printf("%s: %d frames, %.2f s, %d ticks played; the route %s\n", output, a.frames, a.centiseconds / 100.0,
                    a.ticks, a.outcome == lvtool::Outcome::playing ? "ran out" : outcome_text(a.outcome));
    } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "lvtool: %s: %s\n", output, e.what());
        return 1;
    }
    return 0;
}

int route(const char* input, const char* output, const Options& o) {
    // The level and the data file are the inputs; the route file is only written.
    if (refused_output(output, {input, data_path(input, o).c_str()})) return 1;
    level::Image image;
    if (!read_level(input, image)) return 1;
    // The pointer is not kept; loading opens the simulation that find_route plays.
    if (!open_data(input, o)) return 1;
    lvtool::SearchOptions so;
    so.enemies = o.enemies;
    so.threads = o.threads;
    const lvtool::SearchResult r = lvtool::find_route(image, 1, so);
    if (!r.found) {
        std::fprintf(stderr, "lvtool: %s: %s%s\n", input, r.why_not.c_str(), nearest(r).c_str());
        return 1;
    }
    // snprintf cuts a summary longer than 159 characters. The same text goes to standard output
    // and into the route file's comment.
    char summary[160];
    std::snprintf(summary, sizeof summary, "%zu ticks (%.1f s) from the start to the exit%s", r.keys.size(),
                  static_cast<double>(r.keys.size()) * lvtool::seconds_per_tick, o.enemies ? ", enemies in play" : ", no enemies");
    std::printf("%s: %s; %ld situations, %ld ticks simulated\n", input, summary, r.states, r.ticks_run);
    const std::vector<std::string> comment = {"Keys held from the start of the level to its exit, found by lvtool route:",
                                              summary};
    // The two comment lines are handed to format_route together with the keys.
    return write_text(output, lvtool::format_route(r.keys, comment)) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // Past the file-size limit a write fails with its reason instead of the program being killed.
    std::signal(SIGXFSZ, SIG_IGN);
    const Line line = read_line(argc, argv);
    // A non-negative status covers help, the version and every refusal; nothing runs.
    if (line.status >= 0) return line.status;
    const std::vector<std::string>& a = line.arguments;
    const Options& o = line.options;
    // a[0] always exists, because each command's least is at least 1.
    const char* first = a[0].c_str();
    // Null for check, which takes one argument, and for dump without SOURCE, which then writes to
    // standard output.
    const char* second = a.size() > 1 ? a[1].c_str() : nullptr;
    const unsigned bit = line.command->bit;
    if (bit == build_cmd.bit) return build(first, second);
    if (bit == dump_cmd.bit) return dump(first, second, o);
    if (bit == render_cmd.bit) return render(first, second, o);
    if (bit == check_cmd.bit) return check(first, o);
    if (bit == route_cmd.bit) return route(first, second, o);
    // Only gif is left once the five other bits are handled. Its exact count of 3 makes a[2]
    // present.
    return gif(first, second, a[2].c_str(), o);
}
