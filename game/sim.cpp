// sim.cpp -- play run headless and deterministically, with the clock advanced by the caller
#include "game/sim.h"

#include "game/loading.h"
#include "game/playfield.h"
#include "game/terrain.h"
#include "game/tick.h"

namespace game::sim {

namespace {

constexpr int tick_ms = 15;

// The timers' phases, as on the real clock: a reset of frme or tme does not move them.
int ms_frme = 0;
int ms_tme = 0;
int ms_sync = 0;
bool game_ended = false;

// Values that only program start sets: a run must not depend on the runs before it.
void fresh_program_state() {
    hrun_point = 0;
    hjump_point = 0;
    hwack_point = 0;
    mvpoint.fill(0);
    water_pointer = level::obj::water_a;
    can_mve_left = 0;
    can_mve_right = 0;
    startx = 0;
    starty = 0;
    tend = 0;
    ms_frme = ms_tme = ms_sync = 0;
    game_ended = false;
    sync = 0;
}

void set_keys(uint8_t keys) {
    key[KEY_S] = (keys & key_s) != 0;
    key[KEY_D] = (keys & key_d) != 0;
    key[KEY_SPACE] = (keys & key_space) != 0;
    key[KEY_M] = (keys & key_m) != 0;
    key[KEY_ESC] = (keys & key_esc) != 0;
}

}  // namespace

void open(DATAFILE* datafile) {
    data = datafile;
    init_c_mov();
    if (s == nullptr) s = create_bitmap(352, 232);
    if (s2 == nullptr) s2 = create_bitmap(800, 232);
    if (screen == nullptr) screen = create_bitmap(320, 200);
    clear_bitmap(s);
}

void start(const level::Image& image, int number) {
    fresh_program_state();
    init2_from(image, number);
    set_keys(none);
}

void start_files() {
    fresh_program_state();
    init2();
    set_keys(none);
}

void advance_play_clocks(int ms) {
    for (int i = 0; i < ms; ++i) {
        if (++ms_frme == 10) {
            ms_frme = 0;
            frme = frme + 1 > 1000 ? 0 : frme + 1;
        }
        if (++ms_tme == 1000) {
            ms_tme = 0;
            tme = tme + 1 > 1000 ? 0 : tme + 1;
        }
    }
}

void advance_clock(int ms) {
    advance_play_clocks(ms);
    for (int i = 0; i < ms; ++i) {
        if (++ms_sync == tick_ms) {
            ms_sync = 0;
            sync = static_cast<uint8_t>(sync + 1);
        }
    }
}

bool step(uint8_t keys) {
    if (game_ended) return false;
    set_keys(keys);
    run_tick();
    advance_clock(tick_ms);
    if (key[KEY_ESC] || tend != 0) game_ended = true;
    return !game_ended;
}

int run(std::span<const uint8_t> keys) {
    int n = 0;
    for (uint8_t k : keys) {
        if (game_ended) break;
        step(k);
        ++n;
    }
    return n;
}

int run(int n, uint8_t keys) {
    int done = 0;
    while (done < n && !game_ended) {
        step(keys);
        ++done;
    }
    return done;
}

bool ended() { return game_ended; }

Snapshot snapshot() {
    Snapshot t{};
    t.hero = hero;
    t.level = level;
    t.ncount = ncount;
    t.nasty = nasty;
    t.hrun_point = hrun_point;
    t.hjump_point = hjump_point;
    t.hwack_point = hwack_point;
    t.spec_flag = spec_flag;
    t.invince_flag = invince_flag;
    t.reverse_flag = reverse_flag;
    t.tme2 = tme2;
    t.tme3 = tme3;
    t.hero_hit = hero_hit;
    t.hero_hit2 = hero_hit2;
    t.curlev = curlev;
    t.startx = startx;
    t.starty = starty;
    t.can_mve_left = can_mve_left;
    t.can_mve_right = can_mve_right;
    t.ndly = ndly;
    t.mvpoint = mvpoint;
    t.lxoff = lxoff;
    t.lyoff = lyoff;
    t.lxoff2 = lxoff2;
    t.lyoff2 = lyoff2;
    t.paralax = paralax;
    t.water_pointer = water_pointer;
    t.water_timer = water_timer;
    t.deadanim = deadanim;
    t.deadanimx = deadanimx;
    t.deadanimy = deadanimy;
    t.deadanimfr = deadanimfr;
    t.deadanimtm1 = deadanimtm1;
    t.deadanimtm2 = deadanimtm2;
    t.frme = frme;
    t.tme = tme;
    t.sync = sync;
    t.tend = tend;
    t.ms_frme = ms_frme;
    t.ms_tme = ms_tme;
    t.ms_sync = ms_sync;
    t.ended = game_ended;
    return t;
}

void restore(const Snapshot& t) {
    hero = t.hero;
    level = t.level;
    ncount = t.ncount;
    nasty = t.nasty;
    hrun_point = t.hrun_point;
    hjump_point = t.hjump_point;
    hwack_point = t.hwack_point;
    spec_flag = t.spec_flag;
    invince_flag = t.invince_flag;
    reverse_flag = t.reverse_flag;
    tme2 = t.tme2;
    tme3 = t.tme3;
    hero_hit = t.hero_hit;
    hero_hit2 = t.hero_hit2;
    curlev = t.curlev;
    startx = t.startx;
    starty = t.starty;
    can_mve_left = t.can_mve_left;
    can_mve_right = t.can_mve_right;
    ndly = t.ndly;
    mvpoint = t.mvpoint;
    lxoff = t.lxoff;
    lyoff = t.lyoff;
    lxoff2 = t.lxoff2;
    lyoff2 = t.lyoff2;
    paralax = t.paralax;
    water_pointer = t.water_pointer;
    water_timer = t.water_timer;
    deadanim = t.deadanim;
    deadanimx = t.deadanimx;
    deadanimy = t.deadanimy;
    deadanimfr = t.deadanimfr;
    deadanimtm1 = t.deadanimtm1;
    deadanimtm2 = t.deadanimtm2;
    frme = t.frme;
    tme = t.tme;
    sync = static_cast<uint8_t>(t.sync);
    tend = t.tend;
    ms_frme = t.ms_frme;
    ms_tme = t.ms_tme;
    ms_sync = t.ms_sync;
    game_ended = t.ended;
}

}  // namespace game::sim
