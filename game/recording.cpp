// recording.cpp -- the recording's file, replaced whole each time it is brought up to date
#include "game/recording.h"

#include "level/atomic_write.h"

#include <chrono>
#include <cstring>
#include <sys/stat.h>

namespace game {

namespace {

constexpr const char* header = "Keys held in a game of brastok, recorded by brastok --record";

// The route's text in pieces of a buffer, into the temporary.
struct Writer {
    explicit Writer(level::AtomicFile& f) : file(f) {}
    level::AtomicFile& file;
    level::Status status{};
    char buffer[16384];
    std::size_t used = 0;

    bool flush() {
        if (status.ok && used > 0) status = file.write(buffer, used);
        used = 0;
        return status.ok;
    }
    static bool put(void* context, const char* bytes, std::size_t size) {
        auto& w = *static_cast<Writer*>(context);
        if (w.used + size > sizeof w.buffer && !w.flush()) return false;
        std::memcpy(w.buffer + w.used, bytes, size);  // a piece is a line, far smaller than the buffer
        w.used += size;
        return true;
    }
};

}  // namespace

std::string recording_refusal(const std::string& path, const std::vector<std::string>& inputs) {
    for (const std::string& input : inputs)
        if (!input.empty() && level::same_file(path.c_str(), input.c_str()))
            return path + ": is " + input + ", which this game reads; name another file for the recording";
    struct stat st;
    if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return path + ": cannot record: not a plain file";
    return {};
}

bool Recording::start(const std::string& path, std::string& error) {
    path_ = path;
    // Left untouched until used: the pages cost nothing until the ticks reach them.
    keys_.reset(new Keys[static_cast<std::size_t>(max_route_ticks)]);
    count_ = 0;
    level::remove_stale_temporaries(path.c_str());
    level::AtomicFile probe;
    const level::Status st = probe.open(path.c_str());
    if (!st.ok) {
        error = st.text;
        keys_.reset();
        return false;
    }
    return true;
}

bool Recording::add(Keys keys) {
    const int n = count_.load(std::memory_order_relaxed);
    if (n >= max_route_ticks) return false;
    keys_[static_cast<std::size_t>(n)] = keys;
    count_.store(n + 1, std::memory_order_release);  // the key is written before it counts
    return true;
}

level::Status Recording::save(bool durable) {
    // A save under way elsewhere ends within moments; after that this one goes ahead regardless.
    const bool locked = saving_.try_lock_for(std::chrono::milliseconds(500));
    level::AtomicFile file;
    level::Status st = file.open(path_.c_str());
    if (st.ok) {
        Writer w(file);
        const int n = count_.load(std::memory_order_acquire);
        write_route(keys_.get(), static_cast<std::size_t>(n), header, Writer::put, &w);
        w.flush();
        st = w.status;
        if (st.ok) st = file.commit(durable);
    }
    if (locked) saving_.unlock();
    return st;
}

}  // namespace game
