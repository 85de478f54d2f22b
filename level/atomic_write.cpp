// atomic_write.cpp -- the one safe way files are replaced: a temporary file per target, renamed over it
#include "level/atomic_write.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

namespace level {

namespace {

constexpr int max_link_hops = 40;  // as the kernel's own limit, so a loop of links ends
constexpr const char* temporary_suffix = ".tmp";

// Follows the links at `path` (not in its folders) to the file they end at, into `out`.
// False with errno set when a link cannot be read, a loop never ends or the name gets too long.
bool follow_links(const char* path, char* out, std::size_t out_size) {
    if (std::snprintf(out, out_size, "%s", path) >= static_cast<int>(out_size)) {
        errno = ENAMETOOLONG;
        return false;
    }
    for (int hop = 0; hop < max_link_hops; ++hop) {
        struct stat st;
        if (lstat(out, &st) != 0 || !S_ISLNK(st.st_mode)) return true;  // a file, or nothing yet
        char target[PATH_MAX];
        const ssize_t n = readlink(out, target, sizeof target - 1);
        if (n < 0) return false;
        target[n] = '\0';
        if (target[0] == '/') {
            std::snprintf(out, out_size, "%s", target);
            continue;
        }
        // A relative link is relative to the folder that holds it.
        const char* slash = std::strrchr(out, '/');
        const int folder = slash ? static_cast<int>(slash - out + 1) : 0;
        char next[PATH_MAX];
        if (std::snprintf(next, sizeof next, "%.*s%s", folder, out, target) >= static_cast<int>(sizeof next) ||
            std::snprintf(out, out_size, "%s", next) >= static_cast<int>(out_size)) {
            errno = ENAMETOOLONG;
            return false;
        }
    }
    errno = ELOOP;
    return false;
}

// FNV-1a: a short, stable tag for a name that has to be shortened.
uint32_t name_hash(const char* name) {
    uint32_t h = 2166136261u;
    for (const char* p = name; *p; ++p) h = (h ^ static_cast<unsigned char>(*p)) * 16777619u;
    return h;
}

// The temporary's name for the file `file` (links already followed).
bool temporary_for(const char* file, char* out, std::size_t out_size) {
    const char* slash = std::strrchr(file, '/');
    const int folder_length = slash ? static_cast<int>(slash - file + 1) : 0;
    const char* leaf = file + folder_length;
    char folder[PATH_MAX];
    std::snprintf(folder, sizeof folder, "%.*s", folder_length, folder_length ? file : "./");
    const long limit = pathconf(folder, _PC_NAME_MAX);
    const std::size_t name_max = limit > 0 ? static_cast<std::size_t>(limit) : NAME_MAX;
    const std::size_t suffix = std::strlen(temporary_suffix);
    int written = 0;
    if (std::strlen(leaf) + suffix <= name_max) {
        written = std::snprintf(out, out_size, "%s%s", file, temporary_suffix);
    } else {
        // Too long with the suffix: keep the name's start and tell it apart from others by a hash.
        constexpr std::size_t tag = 9;  // "-" and eight hex digits
        const int keep = static_cast<int>(name_max - suffix - tag);
        written = std::snprintf(out, out_size, "%.*s%.*s-%08x%s", folder_length, file, keep, leaf,
                                static_cast<unsigned>(name_hash(leaf)), temporary_suffix);
    }
    return written >= 0 && static_cast<std::size_t>(written) < out_size;
}

Status cannot_save(const char* path, int error) { return failure("%s: cannot save: %s", path, std::strerror(error)); }

}  // namespace

bool temporary_name(const char* path, char* out, std::size_t out_size) {
    char file[PATH_MAX];
    return follow_links(path, file, sizeof file) && temporary_for(file, out, out_size);
}

void remove_stale_temporary(const char* path) {
    char temp[PATH_MAX];
    struct stat st;
    // Only a plain file can be a temporary of ours; anything else under that name is left alone.
    if (temporary_name(path, temp, sizeof temp) && lstat(temp, &st) == 0 && S_ISREG(st.st_mode)) unlink(temp);
}

Status write_atomically(const char* path, const unsigned char* bytes, std::size_t size) {
    char file[PATH_MAX];
    char temp[PATH_MAX];
    if (!follow_links(path, file, sizeof file)) return cannot_save(path, errno);
    if (!temporary_for(file, temp, sizeof temp)) return cannot_save(path, ENAMETOOLONG);

    // The rename needs only the folder: the file's own permission is checked here, before anything is written.
    struct stat old;
    const bool exists = stat(file, &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) return failure("%s: cannot save: not a plain file", path);
    if (exists && faccessat(AT_FDCWD, file, W_OK, AT_EACCESS) != 0) return cannot_save(path, errno);

    // A stale temporary (a save killed half way) is replaced; O_EXCL and O_NOFOLLOW make sure the
    // new one is ours and not a file that a planted link points at.
    unlink(temp);
    const int fd = open(temp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return cannot_save(path, errno);
    if (exists) fchmod(fd, old.st_mode & 07777);  // the level keeps the mode it had

    std::size_t done = 0;
    int error = 0;
    while (error == 0 && done < size) {
        const ssize_t n = write(fd, bytes + done, size - done);
        if (n > 0)
            done += static_cast<std::size_t>(n);
        else if (n == 0)
            error = EIO;
        else if (errno != EINTR)
            error = errno;
    }
    if (error == 0 && fsync(fd) != 0) error = errno;
    if (close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && std::rename(temp, file) != 0) error = errno;
    if (error == 0) return {};
    unlink(temp);
    return cannot_save(path, error);
}

}  // namespace level
