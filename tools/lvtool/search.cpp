// search.cpp -- best-first search over the hero's choices, each one played by the simulation's own ticks
#include "search.h"

#include "guide.h"
#include "trial.h"

#include "game/sim.h"
#include "game/state.h"
#include "game/the_game.h"
#include "level/catalogue.h"
#include "level/geometry.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <queue>
#include <tuple>
#include <type_traits>
#include <unordered_set>
#include <vector>

namespace lvtool {

namespace {

namespace sim = game::sim;
using Map = std::array<int32_t, level::cells>;

// A situation kept for later: the snapshot's bytes apart from the map and the enemy table, the map
// shared with the parent when no item was taken, and only the enemy slots that can change.
struct Frozen {
    std::vector<std::byte> rest;
    std::shared_ptr<const Map> map;
    std::vector<game::Nasty> nasty;
};

// The byte ranges of a snapshot that hold neither the map nor the enemy table.
struct Span {
    std::size_t from, to;
};
static_assert(std::is_standard_layout_v<sim::Snapshot>, "the spans below are byte offsets into a snapshot");
constexpr std::size_t map_at = offsetof(sim::Snapshot, play.level.map);
constexpr std::size_t nasty_at = offsetof(sim::Snapshot, play.level.nasty);
static_assert(map_at + sizeof(Map) <= nasty_at, "the map comes before the enemy table");
constexpr std::array<Span, 3> rest_spans = {{
    {0, map_at},
    {map_at + sizeof(Map), nasty_at},
    {nasty_at + sizeof(std::array<game::Nasty, level::slots>), sizeof(sim::Snapshot)},
}};

// A run is tried four pixels at a time: finer steps only multiply the places to look at.
constexpr int run_ticks = 2;

// How near an enemy must be for the time to tell two situations apart: a patrol's length and more.
constexpr int near_columns = 16, near_rows = 8;

enum class Move { run_left, run_right, jump_left, jump_right, jump_up, club, wait };

struct Node {
    Frozen state;
    int parent;
    Keys first, rest;  // keys of the move's first tick and of its other ticks
    int ticks;         // the move's length
    int g;             // ticks from the start
};

struct QueueEntry {
    double f;
    int g, node;
    bool operator<(const QueueEntry& o) const { return f != o.f ? f > o.f : g < o.g; }
};

// What makes two situations the same for the search. Taken items other than power-ups do not
// count, nor does the camera: a route is checked by playing it, so merging them only prunes.
struct Key {
    // The hero and his jump.
    int32_t x = 0, y = 0, xo = 0, yo = 0, dir = 0, speed = 0;
    int32_t jrise = 0, jdelta = 0, jvy = 0, jstep = 0, jheight = 0, jlength = 0;
    int32_t action = 0, airborne = 0, wacking = 0;
    // The power-up running, and roughly how long it has left.
    int32_t spec_flag = 0, reverse_flag = 0, invince_flag = 0, tens_of_seconds_left = 0;
    // With enemies: which are still alive, and the time, since they move with it.
    uint64_t alive = 0;
    int32_t frme_step = 0, tme = 0;

    auto fields() const {
        return std::tie(x, y, xo, yo, dir, speed, jrise, jdelta, jvy, jstep, jheight, jlength, action, airborne, wacking,
                        spec_flag, reverse_flag, invince_flag, tens_of_seconds_left, alive, frme_step, tme);
    }
    bool operator==(const Key& o) const { return fields() == o.fields(); }
};
struct KeyHash {
    std::size_t operator()(const Key& k) const {
        uint64_t h = 1469598103934665603ull;
        std::apply([&h](auto... v) { ((h = (h ^ static_cast<uint64_t>(v)) * 1099511628211ull), ...); }, k.fields());
        return static_cast<std::size_t>(h);
    }
};

class Search {
public:
    Search(const level::Image& source, int level_number, const SearchOptions& o)
        : options(o), image(o.enemies ? source : without_enemies(source)), number(level_number), guide(source) {}

    SearchResult run() {
        SearchResult r;
        if (!guide.has_exit()) {
            r.why_not = "the level has no exit";
            return r;
        }
        initial = std::make_unique<sim::Snapshot>(sim::start_apart(image, number));
        scratch = std::make_unique<sim::Snapshot>(*initial);
        used = 0;
        for (int i = 0; i < level::slots; ++i)
            if (initial->play.level.nasty[i].type != level::empty || i <= initial->play.level.ncount) used = i;
        nodes.push_back({freeze(nullptr), -1, 0, 0, 0, 0});
        seen.insert(key_now());
        queue.push({heuristic(), 0, 0});
        while (!queue.empty()) {
            const QueueEntry e = queue.top();
            queue.pop();
            for (Move m : moves()) {
                if (expand(e.node, m, r)) return r;
                if (r.ticks_run >= options.max_ticks_run) {
                    r.why_not = "no route found within " + std::to_string(options.max_ticks_run) + " simulated ticks";
                    r.states = static_cast<long>(nodes.size());
                    return r;
                }
            }
        }
        r.states = static_cast<long>(nodes.size());
        r.why_not = "no route from the start reaches the exit without losing a life";
        return r;
    }

private:
    const SearchOptions options;
    const level::Image image;
    const int number;
    Guide guide;
    std::unique_ptr<sim::Snapshot> initial, scratch;
    int used = 0;  // highest enemy slot that is not empty from the start
    std::vector<Node> nodes;
    std::unordered_set<Key, KeyHash> seen;
    std::priority_queue<QueueEntry> queue;
    double closest = 1e18;

    std::vector<Move> moves() const {
        std::vector<Move> m = {Move::run_right, Move::run_left, Move::jump_right, Move::jump_left, Move::jump_up,
                               Move::wait};
        if (options.enemies) m.push_back(Move::club);
        return m;
    }

    Frozen freeze(const Frozen* parent) {
        const sim::Snapshot& t = *scratch;
        Frozen f;
        const auto* bytes = reinterpret_cast<const std::byte*>(&t);
        for (const Span& s : rest_spans) f.rest.insert(f.rest.end(), bytes + s.from, bytes + s.to);
        if (parent && std::memcmp(parent->map->data(), t.play.level.map.data(), sizeof(Map)) == 0)
            f.map = parent->map;
        else
            f.map = std::make_shared<const Map>(t.play.level.map);
        f.nasty.assign(t.play.level.nasty.begin(), t.play.level.nasty.begin() + used + 1);
        return f;
    }

    void thaw(const Frozen& f) {
        auto* bytes = reinterpret_cast<std::byte*>(scratch.get());
        std::size_t at = 0;
        for (const Span& s : rest_spans) {
            std::memcpy(bytes + s.from, f.rest.data() + at, s.to - s.from);
            at += s.to - s.from;
        }
        game::LevelState& lv = scratch->play.level;
        lv.map = *f.map;
        std::copy(f.nasty.begin(), f.nasty.end(), lv.nasty.begin());
        std::copy(initial->play.level.nasty.begin() + used + 1, initial->play.level.nasty.end(), lv.nasty.begin() + used + 1);
    }

    Key key_now() const {
        const game::Hero& h = scratch->play.game.hero;
        Key k;
        k.x = h.x;
        k.y = h.y;
        k.xo = h.xo;
        k.yo = h.yo;
        // Which way he faces matters only to the club.
        k.dir = options.enemies ? h.dir : 0;
        k.speed = h.speed;
        // The jump's counters are set afresh at every take-off: once he is down they only keep
        // the history of the last jump, which must not tell equal situations apart.
        if (h.airborne != 0) {
            k.jrise = h.jrise;
            k.jdelta = h.jdelta;
            k.jvy = h.jvy;
            k.jstep = h.jstep;
        }
        k.jheight = h.jheight;
        k.jlength = h.jlength;
        k.action = h.action;
        k.airborne = h.airborne;
        k.wacking = h.wacking;
        k.spec_flag = scratch->play.game.spec_flag;
        k.reverse_flag = scratch->play.game.reverse_flag;
        k.invince_flag = scratch->play.game.invince_flag;
        k.tens_of_seconds_left = scratch->play.game.tme3 / 10;
        if (options.enemies) {
            uint64_t alive = 1469598103934665603ull;
            for (int i = 0; i <= used; ++i) alive = (alive ^ static_cast<uint32_t>(scratch->play.level.nasty[i].type)) * 1099511628211ull;
            k.alive = alive;
            // The same place later is another situation, eight ticks a step, but only while an
            // enemy is near: far from them the first to get somewhere is as good as any later one.
            if (enemy_near()) {
                k.frme_step = scratch->frme / 12;
                k.tme = scratch->tme;
            }
        }
        return k;
    }

    // A live enemy within a screen's reach of the hero, whose place in its walk may matter soon.
    bool enemy_near() const {
        for (int i = 0; i <= used; ++i) {
            const game::Nasty& n = scratch->play.level.nasty[i];
            if (n.type == level::empty) continue;
            if (std::abs(n.cy - scratch->play.game.hero.y) <= near_rows && std::abs(n.cx - scratch->play.game.hero.x) <= near_columns) return true;
        }
        return false;
    }

    // Falling off a ledge, not in a jump: no ground under his feet, read as the game reads it.
    bool falling() const {
        const game::Hero& h = scratch->play.game.hero;
        if (h.airborne != 0) return false;
        const int row = h.yo <= 1 ? h.y + 1 : h.y + 2;
        auto ground = [this, row](int x) {
            if (x < 0 || row < 0 || x >= level::map_size || row >= level::map_size) return false;
            return scratch->play.level.map[level::cell_word(x, row)] >= level::obj::tile_first;
        };
        return !ground(h.x) && !ground(h.x + 1);
    }

    // Ticks still to go, by the guide, from the cell the hero's middle is over.
    double heuristic() const {
        const int t = guide.ticks(scratch->play.game.hero.x + (scratch->play.game.hero.xo + 10) / level::cell_px, scratch->play.game.hero.y);
        return t >= Guide::far ? 1e9 : t;
    }

    // The keys of a move, under the key map now in force.
    void keys_of(Move m, Keys& first, Keys& rest, int& ticks) const {
        const bool rev = scratch->play.game.reverse_flag == 1;
        const Keys left = rev ? sim::key_d : sim::key_s, right = rev ? sim::key_s : sim::key_d;
        const Keys jump = rev ? sim::key_m : sim::key_space, club = rev ? sim::key_space : sim::key_m;
        ticks = 1;
        rest = sim::none;
        switch (m) {
        case Move::run_left: first = rest = left; ticks = run_ticks; break;
        case Move::run_right: first = rest = right; ticks = run_ticks; break;
        case Move::jump_left: first = left | jump; break;
        case Move::jump_right: first = right | jump; break;
        case Move::jump_up: first = jump; break;
        case Move::club: first = rest = club; break;
        case Move::wait: first = sim::none; ticks = 8; break;
        }
    }

    // Plays one move from node `from`; true when it reached the exit (the route is then in r).
    bool expand(int from, Move m, SearchResult& r) {
        thaw(nodes[from].state);
        // A jump or a club swing can be started in the middle of a fall off a ledge, and a fall can
        // be steered a little at a time, but trying all that at every step of every fall multiplies
        // the situations of a long drop many times over: a fall is played to its landing, drifting
        // left, right or straight down.
        const bool jump = m == Move::jump_left || m == Move::jump_right || m == Move::jump_up;
        const bool fall = falling();
        if (fall && (jump || m == Move::club)) return false;
        Keys first = 0, rest = 0;
        int ticks = 0;
        keys_of(m, first, rest, ticks);
        const bool settles = jump || m == Move::club;
        int n = 0;
        while (true) {
            const Outcome out = step_trial(*scratch, n == 0 ? first : rest);
            ++n;
            ++r.ticks_run;
            if (out == Outcome::exit) {
                finish(from, first, rest, n, r);
                return true;
            }
            if (out != Outcome::playing) return false;
            if (nodes[from].g + n > options.max_route_ticks) return false;
            if (settles ? scratch->play.game.hero.airborne == 0 && scratch->play.game.hero.wacking == 0 : fall ? !falling() : n == ticks) break;
        }
        const Key k = key_now();
        if (!seen.insert(k).second) return false;
        const int g = nodes[from].g + n;
        const double h = heuristic();
        if (h < closest) {
            closest = h;
            r.closest_x = scratch->play.game.hero.x;
            r.closest_y = scratch->play.game.hero.y;
        }
        nodes.push_back({freeze(&nodes[from].state), from, first, rest, n, g});
        queue.push({g + options.weight * h, g, static_cast<int>(nodes.size()) - 1});
        return false;
    }

    void finish(int from, Keys first, Keys rest, int ticks, SearchResult& r) {
        std::vector<Keys> tail(1, first);
        tail.insert(tail.end(), static_cast<std::size_t>(ticks - 1), rest);
        for (int at = from; at > 0; at = nodes[at].parent) {
            const Node& nd = nodes[at];
            std::vector<Keys> move(1, nd.first);
            move.insert(move.end(), static_cast<std::size_t>(nd.ticks - 1), nd.rest);
            tail.insert(tail.begin(), move.begin(), move.end());
        }
        r.found = true;
        r.keys = std::move(tail);
        r.states = static_cast<long>(nodes.size());
    }
};

}  // namespace

SearchResult find_route(const level::Image& image, int number, const SearchOptions& options) {
    Search s(image, number, options);
    return s.run();
}

}  // namespace lvtool
