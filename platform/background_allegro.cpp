// background_allegro.cpp -- the library's background thread held, its work done by a thread that waits on the X connection and a sound deadline
#include "platform/background.h"

#include "platform/input_pump.h"
#include "platform/xwin_exports.h"

#include <allegro/platform/aintunix.h>

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <thread>

namespace platform {

namespace {

using steady = std::chrono::steady_clock;

// The pace of the sound card. The library keeps its device to itself, so the card's readiness cannot be
// waited on; the sound driver's update runs once for each fragment's time instead (the mixer's buffer
// at its frequency), a sixty-fourth sooner, so that a card whose clock runs a little fast is still kept
// full: the update writes a fragment only where the card has room for one, and an early call on a full
// card writes nothing. The thread wakes every second fragment and runs it twice, so the card always
// holds three of its five fragments (the library's default buffer) or more: 70 ms of sound at the
// default size. At the start, and after a wait so long that the card may have run dry, the update runs
// once for each of the five to fill it again. A device with no clock of its own (ALSA's null device, a
// file) takes the sound in real time.
constexpr int fill_fragments = 5;
constexpr int fragments_a_wake = 2;
constexpr int early_share = 64;
// Where the mixer says nothing usable: the library's own round of about 10 ms.
constexpr auto fallback_fragment = std::chrono::milliseconds(10);

// The sound drivers' updates, which install_sound registers with the library's background manager:
// they come here instead.
struct Updates {
    std::mutex mutex;  // held while they run, so an update that is taken back never runs again
    std::array<bg_func, 8> funcs{};
};
Updates updates;

std::atomic<bool> stopping{false};
int wake_fd = -1;  // written to wake the thread: a new update, or the end
std::thread thread;
int (*library_register)(bg_func) = nullptr;
int (*library_unregister)(bg_func) = nullptr;

void wake() {
    const uint64_t one = 1;
    const ssize_t ignored = write(wake_fd, &one, sizeof one);
    (void)ignored;
}

int register_update(bg_func f) {
    {
        const std::lock_guard<std::mutex> lock(updates.mutex);
        auto free = std::find(updates.funcs.begin(), updates.funcs.end(), nullptr);
        if (free == updates.funcs.end()) return -1;
        *free = f;
    }
    wake();  // the thread starts the sound's pace
    return 0;
}

int unregister_update(bg_func f) {
    const std::lock_guard<std::mutex> lock(updates.mutex);
    auto found = std::find(updates.funcs.begin(), updates.funcs.end(), f);
    if (found == updates.funcs.end()) return -1;
    *found = nullptr;
    return 0;
}

bool any_update() {
    const std::lock_guard<std::mutex> lock(updates.mutex);
    return std::any_of(updates.funcs.begin(), updates.funcs.end(), [](bg_func f) { return f != nullptr; });
}

// Runs every update `times` times, as `times` rounds of the library's thread would.
void run_updates(int64_t times) {
    const std::lock_guard<std::mutex> lock(updates.mutex);
    for (int64_t i = 0; i < times; ++i)
        for (bg_func f : updates.funcs)
            if (f) f(1);
}

// The time between two runs of the sound's update.
steady::duration feed_spacing() {
    const int frames = get_mixer_buffer_length();
    const int rate = get_mixer_frequency();
    steady::duration fragment = fallback_fragment;
    if (frames > 0 && rate > 0)
        fragment = std::chrono::duration_cast<steady::duration>(std::chrono::nanoseconds(int64_t{frames} * 1'000'000'000 / rate));
    fragment = std::clamp<steady::duration>(fragment, std::chrono::milliseconds(2), std::chrono::milliseconds(200));
    return fragment - fragment / early_share;
}

// The sound's pace, kept by the thread alone.
struct Feeding {
    bool on = false;
    steady::time_point next{};        // when the next fragment falls due
    steady::duration spacing{};       // between two fragments
    steady::time_point wake() const { return next + (fragments_a_wake - 1) * spacing; }
};

void feed(Feeding& feeding) {
    const steady::time_point now = steady::now();
    const steady::duration spacing = feeding.spacing = feed_spacing();
    if (!feeding.on) {
        feeding.on = true;
        run_updates(fill_fragments);
        feeding.next = now + spacing;
        return;
    }
    if (now < feeding.wake()) return;
    const int64_t due = 1 + (now - feeding.next) / spacing;
    if (due > fill_fragments) {
        // So late that the card may have run dry: fill it again and take the pace from now.
        run_updates(fill_fragments);
        feeding.next = now + spacing;
        return;
    }
    run_updates(due);
    feeding.next += due * spacing;
}

timespec timeout_until(steady::time_point moment) {
    const auto left = std::max(moment - steady::now(), steady::duration::zero());
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
    return timespec{static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
}

void run(int x_fd) {
    // Signals sent to the program go to the main flow, which ends it where its state is whole; a fault
    // of this thread's own still reaches the crash handler (ending.h).
    sigset_t sent;
    sigfillset(&sent);
    for (const int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) sigdelset(&sent, fault);
    pthread_sigmask(SIG_BLOCK, &sent, nullptr);
    Feeding feeding;
    while (!stopping) {
        const bool sound = any_update();
        if (!sound) feeding.on = false;
        std::array<pollfd, 2> watched{pollfd{wake_fd, POLLIN, 0}, pollfd{x_fd, POLLIN, 0}};
        timespec timeout{};
        if (feeding.on) timeout = timeout_until(feeding.wake());
        // With no sound and no input, nothing wakes the thread but the end.
        const int ready = ppoll(watched.data(), x_fd >= 0 ? 2 : 1, sound ? &timeout : nullptr, nullptr);
        if (stopping) return;
        if (ready > 0 && watched[0].revents) {
            uint64_t count;
            const ssize_t ignored = read(wake_fd, &count, sizeof count);
            (void)ignored;
        }
        // A lost connection shows here too; X11 then reports it (ending.h).
        if (ready > 0 && x_fd >= 0 && watched[1].revents) take_input();
        if (sound) feed(feeding);
    }
}

// Before the library's own exit handler: our thread ends, and the library gets its thread and its
// background manager back, so that it shuts down as it expects.
void give_back() {
    stopping = true;
    wake();
    if (thread.joinable()) thread.join();
    _unix_bg_man->register_func = library_register;
    _unix_bg_man->unregister_func = library_unregister;
    _unix_bg_man->enable_interrupts();
}

}  // namespace

bool take_over_background() {
    if (!_unix_bg_man || !_unix_bg_man->multi_threaded || library_register) return false;
    wake_fd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wake_fd < 0) return false;
    int x_fd = -1;
    if (_xwin.display) {
        _xwin_lock(nullptr);
        x_fd = ConnectionNumber(_xwin.display);
        _xwin_unlock(nullptr);
    }
    // The library's thread stops before its next round and sleeps until given back.
    _unix_bg_man->disable_interrupts();
    library_register = _unix_bg_man->register_func;
    library_unregister = _unix_bg_man->unregister_func;
    _unix_bg_man->register_func = register_update;
    _unix_bg_man->unregister_func = unregister_update;
    thread = std::thread(run, x_fd);
    pthread_setname_np(thread.native_handle(), "background");
    // Registered after allegro_init's own exit handler, so it runs first.
    std::atexit(give_back);
    return true;
}

}  // namespace platform
