// atomic_write.h -- replacing a file whole or not at all: a hidden temporary beside it, renamed over it
#pragma once

#include "level/level_file.h"

#include <cstddef>
#include <limits.h>
#include <sys/stat.h>

namespace level {

// A file written in place of another. open() makes a hidden, randomly named temporary in the target's
// folder, created exclusively (so no planted file or link is ever written through, and no other
// file of that name blocks it); write() fills it; commit() gives it the old file's owner, group and
// mode where the process may, and renames it over the target. Until then the target is as it was, so
// a failure or a kill at any moment leaves it whole. A symbolic link at the target's path is
// followed: the file it names is replaced and the link stays. Messages name the path given to open().
class AtomicFile {
public:
    AtomicFile() = default;
    ~AtomicFile() { abandon(); }
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Refuses a target that exists but is not a plain file or may not be written, before anything
    // is created.
    Status open(const char* path);
    // The whole of `bytes`, or a failure (the temporary is then abandoned).
    Status write(const void* bytes, std::size_t size);
    // `durable`: the bytes are on the disk before the rename (a save); without it, only safe from a
    // kill of the program (the recording's updates each second).
    Status commit(bool durable = true);
    // Removes the temporary, if there is one; the target stays as it was.
    void abandon();
    bool is_open() const { return fd_ >= 0; }
    // The temporary's descriptor, for a writer of its own (dup it if that writer closes it).
    int descriptor() const { return fd_; }
    // The errno of the last failure, 0 when none.
    int last_error() const { return error_; }

private:
    Status fault(int error);

    int fd_ = -1;
    int error_ = 0;
    bool existed_ = false;
    struct stat old_ {};
    char shown_[PATH_MAX] = "";   // the path as given, for messages
    char target_[PATH_MAX] = "";  // links followed
    char temp_[PATH_MAX] = "";
};

// The whole of `bytes` in place of `path`, through an AtomicFile, after remove_stale_temporaries.
Status write_atomically(const char* path, const unsigned char* bytes, std::size_t size);

// Whether the folder entry `name` is a temporary that an AtomicFile makes for a target named `leaf`.
bool is_temporary_name(const char* name, const char* leaf);

// Removes what writes of `path` that were killed half way left behind: only names is_temporary_name
// knows, only plain files of this user, and only those that no running write holds. A user's own
// files beside it (a "plan.tmp" too) are never touched.
void remove_stale_temporaries(const char* path);

// True when writing `output` would write over the file `input`: both name the same file (the same
// device and inode, whatever links or paths lead there), or, when neither exists yet, the same path.
bool same_file(const char* output, const char* input);

}  // namespace level
