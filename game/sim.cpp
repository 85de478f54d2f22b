// sim.cpp -- play run headless and deterministically, with the clock advanced by the caller
#include "game/sim.h"

#include "game/loading.h"
#include "game/playfield.h"
#include "game/terrain.h"
#include "game/the_game.h"
#include "game/tick.h"
#include "level/geometry.h"
#include "level/timing.h"

namespace game::sim {

namespace {

using level::tick_ms;

// The timers' phases, as on the real clock: a reset of frme or tme does not move them. One a thread,
// as the clocks they drive are.
thread_local constinit SimClock sim_clock;

// Values that only program start sets: a run must not depend on the runs before it.
void fresh_program_state() {
    reset_lasting(play);
    play.tick = TickState{};
    play.game.tend = 0;
    sim_clock = SimClock{};
    sync = 0;
}

// Whose game a step plays: Esc reaches the program's game through key[], as a player's press would;
// a game apart, which any thread may play, keeps it in its keys and leaves key[] to the program.
enum class Whose { program, apart };

void set_keys(PlayState& p, uint8_t keys, Whose whose) {
    p.tick.keys = keys & (key_s | key_d | key_space | key_m);
    if (whose == Whose::program) key[KEY_ESC] = (keys & key_esc) != 0;
}

bool esc_held(uint8_t keys, Whose whose) { return whose == Whose::program ? key[KEY_ESC] != 0 : (keys & key_esc) != 0; }

}  // namespace

void open(DATAFILE* datafile) {
    program.data = datafile;
    init_c_mov();
    if (program.s == nullptr) program.s = create_bitmap(level::playfield_w, level::playfield_h);
    if (program.s2 == nullptr) program.s2 = create_bitmap(level::backdrop_w, level::backdrop_h);
    if (screen == nullptr) screen = create_bitmap(level::view_w, level::view_h);
    clear_bitmap(program.s);
}

void start(const level::Image& image, int number) {
    fresh_program_state();
    init2_from(play, image, number);
    set_keys(play, none, Whose::program);
}

void start_files() {
    fresh_program_state();
    init2(play);
    set_keys(play, none, Whose::program);
}

void advance_play_clocks(int ms) {
    for (int i = 0; i < ms; ++i) {
        if (++sim_clock.ms_frme == 10) {
            sim_clock.ms_frme = 0;
            frme = frme + 1 > 1000 ? 0 : frme + 1;
        }
        if (++sim_clock.ms_tme == 1000) {
            sim_clock.ms_tme = 0;
            tme = tme + 1 > 1000 ? 0 : tme + 1;
        }
    }
}

void advance_clock(int ms) {
    advance_play_clocks(ms);
    for (int i = 0; i < ms; ++i) {
        if (++sim_clock.ms_sync == tick_ms) {
            sim_clock.ms_sync = 0;
            sync = static_cast<uint8_t>(sync + 1);
        }
    }
}

namespace {

// One tick of `p` on the simulation's clock.
bool step_on(PlayState& p, uint8_t keys, Whose whose) {
    if (sim_clock.ended) return false;
    set_keys(p, keys, whose);
    play_tick(p);
    advance_clock(tick_ms);
    if (esc_held(keys, whose) || p.game.tend != 0) sim_clock.ended = true;
    return !sim_clock.ended;
}

Pending step_to_exit_on(PlayState& p, uint8_t keys, Whose whose) {
    if (sim_clock.ended) return pending_none;
    set_keys(p, keys, whose);
    const Pending pending = run_tick(p);
    if (pending == pending_level_exit) {
        sim_clock.ended = true;  // the level is left here: nothing of the exit or the next level runs
        return pending;
    }
    run_pending(p, pending);
    advance_clock(tick_ms);
    if (esc_held(keys, whose) || p.game.tend != 0) sim_clock.ended = true;
    return pending;
}

// Lends the calling thread's clocks to `game` for one call: its own clocks go in, and come back out
// with what the call made of them, so that games taking turns each keep their own time, and games on
// other threads, with clocks of their own, never see them.
template <typename F>
void with_clocks_of(Snapshot& game, F&& f) {
    const int32_t f0 = frme, t0 = tme, s0 = sync;
    const SimClock c0 = sim_clock;
    frme = game.frme;
    tme = game.tme;
    sync = static_cast<uint8_t>(game.sync);
    sim_clock = game.clock;
    f();
    game.frme = frme;
    game.tme = tme;
    game.sync = sync;
    game.clock = sim_clock;
    frme = f0;
    tme = t0;
    sync = static_cast<uint8_t>(s0);
    sim_clock = c0;
}

}  // namespace

bool step(uint8_t keys) { return step_on(play, keys, Whose::program); }

Snapshot start_apart(const level::Image& image, int number) {
    Snapshot game{};
    game.play = PlayState{};
    game.clock = SimClock{};
    with_clocks_of(game, [&] {
        init2_from(game.play, image, number);
        set_keys(game.play, none, Whose::apart);
    });
    return game;
}

Pending step_to_exit(Snapshot& game, uint8_t keys) {
    Pending pending = pending_none;
    with_clocks_of(game, [&] { pending = step_to_exit_on(game.play, keys, Whose::apart); });
    return pending;
}

bool step(Snapshot& game, uint8_t keys) {
    bool going = false;
    with_clocks_of(game, [&] { going = step_on(game.play, keys, Whose::apart); });
    return going;
}

Pending step_to_exit(uint8_t keys) { return step_to_exit_on(play, keys, Whose::program); }

int run(std::span<const uint8_t> keys) {
    int n = 0;
    for (uint8_t k : keys) {
        if (sim_clock.ended) break;
        step(k);
        ++n;
    }
    return n;
}

int run(int n, uint8_t keys) {
    int done = 0;
    while (done < n && !sim_clock.ended) {
        step(keys);
        ++done;
    }
    return done;
}

bool ended() { return sim_clock.ended; }

Snapshot snapshot() { return {play, frme, tme, sync, sim_clock}; }

void restore(const Snapshot& t) {
    play = t.play;
    frme = t.frme;
    tme = t.tme;
    sync = static_cast<uint8_t>(t.sync);
    sim_clock = t.clock;
}

}  // namespace game::sim
