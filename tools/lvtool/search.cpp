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
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <tuple>
#include <type_traits>
#include <unordered_map>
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
constexpr int most_moves = 7;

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

// One move played from one situation. It depends on nothing but the two, so any thread may play
// it; what it does to the search (the situations seen, the queue, the budget) is applied after, in
// the order a single thread applies it, so the route found is the same however many play.
struct Played {
    enum class End { dropped, exit, settled };
    End end = End::dropped;  // dropped: a life lost, the game ended, too long, or not tried
    int ticks = 0;           // ticks played, each one counted against the budget
    Keys first = 0, rest = 0;
    // Where a settled move left the hero: the situation, the guide's ticks to go and his cell.
    Key key;
    double h = 0;
    int hero_x = 0, hero_y = 0;
    Frozen state;  // kept only when asked for; otherwise the player's scratch still holds it
};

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

// What every player reads and none changes.
struct Shared {
    const SearchOptions& options;
    const Guide& guide;
    const sim::Snapshot& initial;  // the level's start
    int used;                      // highest enemy slot that is not empty from the start
    std::vector<Move> moves;       // tried in this order from every situation
};

// Plays moves from situations kept for later, on a scratch game of its own: one a thread.
class Player {
public:
    explicit Player(const Shared& s) : shared(s), scratch(std::make_unique<sim::Snapshot>(s.initial)) {}

    // Plays `m` from `from`, `g` ticks from the start; the situation reached goes into the result
    // when `keep`, else it stays in the scratch game for freeze.
    Played play(const Frozen& from, int g, Move m, bool keep) {
        thaw(from);
        // A jump or a club swing can be started in the middle of a fall off a ledge, and a fall can
        // be steered a little at a time, but trying all that at every step of every fall multiplies
        // the situations of a long drop many times over: a fall is played to its landing, drifting
        // left, right or straight down.
        const bool jump = m == Move::jump_left || m == Move::jump_right || m == Move::jump_up;
        const bool fall = falling();
        Played p;
        if (fall && (jump || m == Move::club)) return p;
        int ticks = 0;
        keys_of(m, p.first, p.rest, ticks);
        const bool settles = jump || m == Move::club;
        const game::Hero& hero = scratch->play.game.hero;
        while (true) {
            const Outcome out = step_trial(*scratch, p.ticks == 0 ? p.first : p.rest);
            ++p.ticks;
            if (out == Outcome::exit) {
                p.end = Played::End::exit;
                return p;
            }
            if (out != Outcome::playing) return p;
            if (g + p.ticks > shared.options.max_route_ticks) return p;
            if (settles ? hero.airborne == 0 && hero.wacking == 0 : fall ? !falling() : p.ticks == ticks) break;
        }
        p.end = Played::End::settled;
        p.key = key_now();
        p.h = heuristic();
        p.hero_x = hero.x;
        p.hero_y = hero.y;
        if (keep) p.state = freeze(&from);
        return p;
    }

    // The scratch game's situation, kept for later: the map shared with the parent's when no
    // item was taken.
    Frozen freeze(const Frozen* parent) const {
        const sim::Snapshot& t = *scratch;
        Frozen f;
        const auto* bytes = reinterpret_cast<const std::byte*>(&t);
        for (const Span& s : rest_spans) f.rest.insert(f.rest.end(), bytes + s.from, bytes + s.to);
        if (parent && std::memcmp(parent->map->data(), t.play.level.map.data(), sizeof(Map)) == 0)
            f.map = parent->map;
        else
            f.map = std::make_shared<const Map>(t.play.level.map);
        f.nasty.assign(t.play.level.nasty.begin(), t.play.level.nasty.begin() + shared.used + 1);
        return f;
    }

    Key key_now() const {
        const game::Hero& h = scratch->play.game.hero;
        Key k;
        k.x = h.x;
        k.y = h.y;
        k.xo = h.xo;
        k.yo = h.yo;
        // Which way he faces matters only to the club.
        k.dir = shared.options.enemies ? h.dir : 0;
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
        if (shared.options.enemies) {
            uint64_t alive = 1469598103934665603ull;
            for (int i = 0; i <= shared.used; ++i) alive = (alive ^ static_cast<uint32_t>(scratch->play.level.nasty[i].type)) * 1099511628211ull;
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

    // Ticks still to go, by the guide, from the cell the hero's middle is over.
    double heuristic() const {
        const int t = shared.guide.ticks(scratch->play.game.hero.x + (scratch->play.game.hero.xo + 10) / level::cell_px, scratch->play.game.hero.y);
        return t >= Guide::far ? 1e9 : t;
    }

private:
    const Shared& shared;
    std::unique_ptr<sim::Snapshot> scratch;

    void thaw(const Frozen& f) {
        auto* bytes = reinterpret_cast<std::byte*>(scratch.get());
        std::size_t at = 0;
        for (const Span& s : rest_spans) {
            std::memcpy(bytes + s.from, f.rest.data() + at, s.to - s.from);
            at += s.to - s.from;
        }
        game::LevelState& lv = scratch->play.level;
        lv.map = *f.map;
        const auto& start = shared.initial.play.level.nasty;
        std::copy(f.nasty.begin(), f.nasty.end(), lv.nasty.begin());
        std::copy(start.begin() + shared.used + 1, start.end(), lv.nasty.begin() + shared.used + 1);
    }

    // A live enemy within a screen's reach of the hero, whose place in its walk may matter soon.
    bool enemy_near() const {
        for (int i = 0; i <= shared.used; ++i) {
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
};

// Threads that play the moves of the situations the search is likely to expand next, ahead of it,
// each on a scratch game and bitmaps of its own; the search's own thread plays what is still
// waiting of the situation it needs, then whatever else is waiting. Its threads end with it.
class Crew {
public:
    using Moves = std::array<Played, most_moves>;

    Crew(const Shared& s, int threads) : shared(s) {
        // Bitmaps like the program's, so a helper draws as much as the search's own thread; made
        // here, as the library's bitmaps are best made by one thread.
        const game::Canvas like = game::canvas();
        canvases.resize(static_cast<std::size_t>(threads - 1));
        for (game::Canvas& c : canvases)
            c = {create_bitmap(like.s->w, like.s->h), create_bitmap(like.s2->w, like.s2->h),
                 create_bitmap(like.shown->w, like.shown->h)};
        for (game::Canvas& c : canvases) helpers.emplace_back([this, &c] { serve(c); });
    }

    ~Crew() {
        {
            const std::lock_guard lock(mutex);
            stop = true;
            jobs.clear();
            queued = 0;
        }
        wake.notify_all();
        for (std::thread& t : helpers) t.join();
        for (game::Canvas& c : canvases) {
            destroy_bitmap(c.s);
            destroy_bitmap(c.s2);
            destroy_bitmap(c.shown);
        }
    }

    // Queues the moves of `node`, behind what is queued, unless they are queued already.
    void ahead(int node, const Frozen& from, int g) {
        if (!work.contains(node)) submit(node, from, g, false);
    }

    // Every move of `node`, played: those still queued are played here, then, while helpers finish
    // the others, whatever else is queued.
    Moves& moves_of(int node, const Frozen& from, int g, Player& here) {
        const auto found = work.find(node);
        Work& w = found != work.end() ? *found->second : submit(node, from, g, true);
        while (w.left.load() != 0) {
            Job job{};
            {
                const std::lock_guard lock(mutex);
                auto it = std::find_if(jobs.begin(), jobs.end(), [&w](const Job& j) { return j.work == &w; });
                if (it == jobs.end()) it = jobs.begin();
                if (it == jobs.end()) break;
                job = *it;
                jobs.erase(it);
                --queued;
            }
            run(job, here);
        }
        for (int round = 0; round < spin_rounds && w.left.load() != 0; ++round) std::this_thread::yield();
        for (int left = w.left.load(); left != 0; left = w.left.load()) w.left.wait(left);
        return w.played;
    }

    // The moves of `node` are applied and needed no more.
    void forget(int node) { work.erase(node); }

private:
    struct Work {
        Work(const Frozen& situation, int ticks_from_start, int moves) : from(&situation), g(ticks_from_start), left(moves) {}
        const Frozen* from;
        int g;
        Moves played{};
        std::atomic<int> left;  // moves still to play
    };
    struct Job {
        Work* work;
        int move;
    };

    const Shared& shared;
    std::vector<game::Canvas> canvases;
    std::vector<std::thread> helpers;
    std::unordered_map<int, std::unique_ptr<Work>> work;  // the search's thread alone reads and writes it
    std::mutex mutex;                                     // guards jobs and stop
    std::condition_variable wake;
    std::deque<Job> jobs;
    bool stop = false;
    std::atomic<int> queued{0};  // the length of jobs, for a waiting thread to look at without the lock

    // A move takes tens of microseconds to play, less than a sleeping thread takes to wake: a thread
    // with nothing to do gives its core away this many times before it sleeps.
    static constexpr int spin_rounds = 2000;

    // `first`: ahead of everything queued, for the situation the search needs now.
    Work& submit(int node, const Frozen& from, int g, bool first) {
        const int count = static_cast<int>(shared.moves.size());
        Work& w = *work.emplace(node, std::make_unique<Work>(from, g, count)).first->second;
        {
            const std::lock_guard lock(mutex);
            for (int i = 0; i < count; ++i) {
                if (first)
                    jobs.push_front({&w, count - 1 - i});
                else
                    jobs.push_back({&w, i});
            }
            queued += count;
        }
        wake.notify_all();
        return w;
    }

    void run(const Job& job, Player& player) {
        Work& w = *job.work;
        w.played[static_cast<std::size_t>(job.move)] = player.play(*w.from, w.g, shared.moves[static_cast<std::size_t>(job.move)], true);
        if (w.left.fetch_sub(1) == 1) w.left.notify_all();
    }

    void serve(const game::Canvas& own) {
        game::lend_canvas(&own);
        Player player(shared);
        while (true) {
            for (int round = 0; round < spin_rounds && queued.load() == 0; ++round) std::this_thread::yield();
            Job job{};
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [this] { return stop || !jobs.empty(); });
                if (stop) return;
                job = jobs.front();
                jobs.pop_front();
                --queued;
            }
            run(job, player);
        }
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
        const auto initial = std::make_unique<const sim::Snapshot>(sim::start_apart(image, number));
        int used = 0;
        for (int i = 0; i < level::slots; ++i)
            if (initial->play.level.nasty[i].type != level::empty || i <= initial->play.level.ncount) used = i;
        std::vector<Move> moves = {Move::run_right, Move::run_left, Move::jump_right, Move::jump_left, Move::jump_up,
                                   Move::wait};
        if (options.enemies) moves.push_back(Move::club);
        const Shared shared{options, guide, *initial, used, moves};
        Player here(shared);
        const int threads = thread_count();
        std::unique_ptr<Crew> crew = threads > 1 ? std::make_unique<Crew>(shared, threads) : nullptr;

        nodes.push_back({here.freeze(nullptr), -1, 0, 0, 0, 0});
        seen.insert(here.key_now());
        push({here.heuristic(), 0, 0});
        while (!queue.empty()) {
            std::pop_heap(queue.begin(), queue.end());
            const QueueEntry e = queue.back();
            queue.pop_back();
            const Node& from = nodes[static_cast<std::size_t>(e.node)];
            Crew::Moves* played = nullptr;
            if (crew) {
                for (int n : best_waiting(threads)) crew->ahead(n, nodes[static_cast<std::size_t>(n)].state, nodes[static_cast<std::size_t>(n)].g);
                played = &crew->moves_of(e.node, from.state, from.g, here);
            }
            for (std::size_t i = 0; i < moves.size(); ++i) {
                Played alone;
                if (!played) alone = here.play(from.state, from.g, moves[i], false);
                if (apply(e.node, played ? (*played)[i] : alone, played ? nullptr : &here, r)) return r;
                if (r.ticks_run >= options.max_ticks_run) {
                    r.why_not = "no route found within " + std::to_string(options.max_ticks_run) + " simulated ticks";
                    r.states = static_cast<long>(nodes.size());
                    return r;
                }
            }
            if (crew) crew->forget(e.node);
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
    std::deque<Node> nodes;  // a deque: the crew reads situations while new ones are added
    std::unordered_set<Key, KeyHash> seen;
    // A binary heap, kept as std::priority_queue keeps one, so that the situations of equal promise
    // come out in the same order; laid open, so the crew can be told the best ones waiting.
    std::vector<QueueEntry> queue;
    double closest = 1e18;

    int thread_count() const {
        if (options.threads > 0) return options.threads;
        return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    }

    void push(const QueueEntry& e) {
        queue.push_back(e);
        std::push_heap(queue.begin(), queue.end());
    }

    // The `count` best situations waiting, best first, read off the heap without changing it.
    std::vector<int> best_waiting(int count) const {
        std::vector<int> best;
        std::vector<std::size_t> open;
        const auto worse = [this](std::size_t a, std::size_t b) { return queue[a] < queue[b]; };
        if (!queue.empty()) open.push_back(0);
        while (!open.empty() && static_cast<int>(best.size()) < count) {
            std::pop_heap(open.begin(), open.end(), worse);
            const std::size_t at = open.back();
            open.pop_back();
            best.push_back(queue[at].node);
            for (std::size_t child : {2 * at + 1, 2 * at + 2}) {
                if (child >= queue.size()) continue;
                open.push_back(child);
                std::push_heap(open.begin(), open.end(), worse);
            }
        }
        return best;
    }

    // What a move played from node `from` does to the search; true when it reached the exit (the
    // route is then in r). A move played here, not kept, is frozen from `here`'s scratch game.
    bool apply(int from, Played& p, const Player* here, SearchResult& r) {
        r.ticks_run += p.ticks;
        if (p.end == Played::End::exit) {
            finish(from, p.first, p.rest, p.ticks, r);
            return true;
        }
        if (p.end != Played::End::settled || !seen.insert(p.key).second) return false;
        const Node& parent = nodes[static_cast<std::size_t>(from)];
        const int g = parent.g + p.ticks;
        if (p.h < closest) {
            closest = p.h;
            r.closest_x = p.hero_x;
            r.closest_y = p.hero_y;
        }
        nodes.push_back({here ? here->freeze(&parent.state) : std::move(p.state), from, p.first, p.rest, p.ticks, g});
        push({g + options.weight * p.h, g, static_cast<int>(nodes.size()) - 1});
        return false;
    }

    void finish(int from, Keys first, Keys rest, int ticks, SearchResult& r) {
        std::vector<Keys> tail(1, first);
        tail.insert(tail.end(), static_cast<std::size_t>(ticks - 1), rest);
        for (int at = from; at > 0; at = nodes[static_cast<std::size_t>(at)].parent) {
            const Node& nd = nodes[static_cast<std::size_t>(at)];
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
