// recording.h -- a game's keys kept on disk as they are played: a file that is whole at every moment
#pragma once

#include "game/route.h"
#include "level/level_file.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace game {

// Why `path` may not take a recording, or empty: it is one of `inputs` (the files the run reads) by
// whatever path, or something other than a plain file. Asked before anything opens `path`.
std::string recording_refusal(const std::string& path, const std::vector<std::string>& inputs);

// The keys of a recorded game. Room for the longest route is made at the start, so that play adds
// a tick without allocating; save() writes everything so far to a fresh hidden temporary beside the
// file and renames it over the file, so the file always holds a whole recording.
class Recording {
public:
    // Makes the room and makes sure a temporary can be made beside `path` (nothing is written over
    // it yet). False with the reason in `error`.
    bool start(const std::string& path, std::string& error);
    bool started() const { return keys_ != nullptr; }

    // One tick's keys. False, with nothing added, when the recording holds 24 hours of play.
    bool add(Keys keys);
    int ticks() const { return count_; }

    // Everything so far in place of the file; `durable`: on the disk before the rename. Allocates
    // nothing; safe to call from another thread while add() goes on (the ending hook does).
    level::Status save(bool durable);

private:
    std::string path_;
    std::unique_ptr<Keys[]> keys_;
    std::atomic<int> count_{0};
    std::timed_mutex saving_;  // one save at a time, so an older one never lands last
};

}  // namespace game
