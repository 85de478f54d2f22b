// animate.cpp -- plays a route in the simulation and keeps the pictures the player would have seen
#include "animate.h"

#include "render.h"

#include "game/platform_headless.h"
#include "game/sim.h"
#include "game/state.h"
#include "level/atomic_write.h"
#include "level/geometry.h"
#include "level/timing.h"
#include "tools/picture/gif_file.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <unistd.h>

namespace lvtool {

namespace {

constexpr double tick_ms = level::tick_ms;
constexpr double retrace_ms = 1000.0 / level::retrace_hz;
constexpr int shown_w = level::view_w, shown_h = level::view_h;

// Frames are timed on one running clock, so rounding each delay to whole hundredths never drifts.
class Recorder {
public:
    Recorder(picture::GifAnimation& gif, int scale) : gif_(gif), scale_(scale) {}

    // A picture shown for `ms`; it becomes a frame when `keep` is set, otherwise the frame before
    // it stays up for that time.
    void moment(BITMAP* from, double ms, bool keep) {
        if (keep) {
            flush();
            grab(from);
            held_ = true;
            held_since_ = now_;
        }
        now_ += ms;
    }

    // The last frame, shown until the end; returns the length of the whole animation in hundredths.
    int finish() {
        flush();
        return cs(now_);
    }

private:
    static int cs(double ms) { return int(std::lround(ms / 10.0)); }

    void grab(BITMAP* from) {
        const int w = shown_w * scale_;
        pixels_.resize(std::size_t(w) * std::size_t(shown_h * scale_));
        for (int y = 0; y < shown_h * scale_; ++y) {
            const uint8_t* row = from->line[y / scale_];
            uint8_t* out = pixels_.data() + std::size_t(y) * std::size_t(w);
            for (int x = 0; x < w; ++x) out[x] = row[x / scale_];
        }
    }

    void flush() {
        if (!held_) return;
        gif_.add_frame(pixels_, cs(now_) - cs(held_since_));
        held_ = false;
    }

    picture::GifAnimation& gif_;
    int scale_;
    std::vector<uint8_t> pixels_;
    bool held_ = false;
    double held_since_ = 0, now_ = 0;
};

}  // namespace

Animation animate_route(const level::Image& image, const std::vector<Keys>& keys, const DATAFILE* data,
                        const AnimateOptions& options, const std::string& path) {
    // Through a temporary renamed into place, so a failure leaves an old animation whole.
    level::AtomicFile file;
    if (!file.open(path.c_str()).ok) throw std::runtime_error(std::string("cannot write: ") + std::strerror(file.last_error()));
    const int fd = dup(file.descriptor());
    if (fd < 0) throw std::runtime_error(std::string("cannot write: ") + std::strerror(errno));
    picture::GifAnimation gif(fd, shown_w * options.scale, shown_h * options.scale, play_colours(data));
    Recorder rec(gif, options.scale);
    Animation a;
    bool tick_shown = false;
    int retraces = 0;

    game::headless::reset();
    game::sim::start(image, options.number);
    struct HookGuard {
        ~HookGuard() { game::headless::on_retrace = nullptr; }
    } guard;
    // A tick draws its picture first; the level-exit and game-over sequences then wait for the
    // retrace before each of theirs, which is drawn in the playfield bitmap and not yet copied.
    game::headless::on_retrace = [&](int) {
        if (!tick_shown) rec.moment(screen, tick_ms, (a.ticks - 1) % options.every == 0);
        tick_shown = true;
        rec.moment(game::program.s, retrace_ms, retraces++ % options.every == 0);
    };
    for (Keys k : keys) {
        ++a.ticks;
        tick_shown = false;
        game::headless::log.samples.clear();  // nobody listens; a long run would only pile them up
        bool going = true;
        try {
            going = game::sim::step(k);
        } catch (const game::headless::Quit&) {
            // After the exit the game loads the next level from the current folder; without one it
            // ends here as the real game would, which is where the animation ends anyway.
            going = false;
        }
        if (!tick_shown) rec.moment(screen, tick_ms, (a.ticks - 1) % options.every == 0);
        // The run ends with the first turn the game reports; its whole sequence is in the animation.
        const auto& events = game::headless::log.events;
        if (!events.empty())
            a.outcome = events.front() == game::game_edge::Event::level_exit ? Outcome::exit : Outcome::ended;
        if (!going || a.outcome != Outcome::playing) break;
    }
    a.centiseconds = rec.finish();
    gif.close();
    if (!file.commit().ok) throw std::runtime_error(std::string("cannot write: ") + std::strerror(file.last_error()));
    a.frames = gif.frames_written();
    return a;
}

}  // namespace lvtool
