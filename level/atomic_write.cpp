// atomic_write.cpp -- the one safe way files are replaced: a hidden temporary per write, renamed over the target
#include "level/atomic_write.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <unistd.h>

namespace level {

namespace {

constexpr int max_link_hops = 40;  // as the kernel's own limit, so a loop of links ends
constexpr int random_length = 8;
constexpr const char* temporary_end = ".tmp";
constexpr const char* alphabet = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr int create_tries = 100;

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

std::size_t folder_length(const char* file) {
    const char* slash = std::strrchr(file, '/');
    return slash ? static_cast<std::size_t>(slash - file + 1) : 0;
}

std::size_t name_max(const char* file) {
    char folder[PATH_MAX];
    const std::size_t length = folder_length(file);
    std::snprintf(folder, sizeof folder, "%.*s", static_cast<int>(length), length ? file : "./");
    const long limit = pathconf(folder, _PC_NAME_MAX);
    return limit > 0 ? static_cast<std::size_t>(limit) : NAME_MAX;
}

// What every temporary of a target named `leaf` starts with: ".LEAF." or, where the name would be
// too long, the leaf's start and a hash of the whole leaf. `max` is the folder's longest name.
int temporary_stem(const char* leaf, std::size_t max, char* out, std::size_t out_size) {
    const std::size_t extra = 2 + random_length + std::strlen(temporary_end);  // ".", ".", random, end
    if (std::strlen(leaf) + extra <= max) return std::snprintf(out, out_size, ".%s.", leaf);
    constexpr std::size_t tag = 9;  // "-" and eight hex digits
    const int keep = static_cast<int>(max - extra - tag);
    return std::snprintf(out, out_size, ".%.*s-%08x.", keep, leaf, static_cast<unsigned>(name_hash(leaf)));
}

// Random letters and digits from the kernel (the time and the process where it has none).
void random_letters(char* out, int count) {
    unsigned char bytes[random_length];
    if (getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
        timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        uint64_t mix = static_cast<uint64_t>(now.tv_nsec) * 6364136223846793005ull ^ static_cast<uint64_t>(getpid());
        for (unsigned char& b : bytes) {
            mix = mix * 6364136223846793005ull + 1442695040888963407ull;
            b = static_cast<unsigned char>(mix >> 56);
        }
    }
    const std::size_t letters = std::strlen(alphabet);
    for (int i = 0; i < count; ++i) out[i] = alphabet[bytes[i] % letters];
}

}  // namespace

Status AtomicFile::fault(int error) {
    abandon();
    error_ = error;
    return failure("%s: cannot save: %s", shown_, std::strerror(error));
}

Status AtomicFile::open(const char* path) {
    abandon();
    error_ = 0;
    std::snprintf(shown_, sizeof shown_, "%s", path);
    if (!follow_links(path, target_, sizeof target_)) return fault(errno);

    // The rename needs only the folder: the file's own permission is checked here, before anything is written.
    existed_ = stat(target_, &old_) == 0;
    if (existed_ && !S_ISREG(old_.st_mode)) {
        error_ = EINVAL;
        return failure("%s: cannot save: not a plain file", path);
    }
    if (existed_ && faccessat(AT_FDCWD, target_, W_OK, AT_EACCESS) != 0) return fault(errno);

    const std::size_t folder = folder_length(target_);
    char stem[NAME_MAX + 1];
    temporary_stem(target_ + folder, name_max(target_), stem, sizeof stem);
    for (int attempt = 0; attempt < create_tries; ++attempt) {
        char letters[random_length];
        random_letters(letters, random_length);
        if (std::snprintf(temp_, sizeof temp_, "%.*s%s%.*s%s", static_cast<int>(folder), target_, stem, random_length,
                          letters, temporary_end) >= static_cast<int>(sizeof temp_)) {
            temp_[0] = '\0';
            return fault(ENAMETOOLONG);
        }
        // O_EXCL and O_NOFOLLOW: the file is a new one of ours, never one a planted link points at.
        fd_ = ::open(temp_, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd_ >= 0) break;
        if (errno != EEXIST) {
            const int error = errno;
            temp_[0] = '\0';
            return fault(error);
        }
    }
    if (fd_ < 0) {
        temp_[0] = '\0';
        return fault(EEXIST);
    }
    // Held until the rename: remove_stale_temporaries leaves a temporary alone while a write holds it.
    flock(fd_, LOCK_EX | LOCK_NB);
    return {};
}

Status AtomicFile::write(const void* bytes, std::size_t size) {
    if (fd_ < 0) return fault(EBADF);
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (std::size_t done = 0; done < size;) {
        const ssize_t n = ::write(fd_, p + done, size - done);
        if (n > 0)
            done += static_cast<std::size_t>(n);
        else if (n == 0)
            return fault(EIO);
        else if (errno != EINTR)
            return fault(errno);
    }
    return {};
}

Status AtomicFile::commit(bool durable) {
    if (fd_ < 0) return fault(EBADF);
    if (existed_) {
        // The replaced file keeps its owner and group where this process may give them (root may),
        // then its mode (after the owner: a change of owner clears the set-id bits).
        if (fchown(fd_, old_.st_uid, old_.st_gid) != 0) {
            const int group_only = fchown(fd_, static_cast<uid_t>(-1), old_.st_gid);  // a group of ours, maybe
            (void)group_only;
        }
        const int mode = fchmod(fd_, old_.st_mode & 07777);
        (void)mode;  // a file system without modes keeps its own
    }
    if (durable && fsync(fd_) != 0) return fault(errno);
    if (std::rename(temp_, target_) != 0) return fault(errno);
    temp_[0] = '\0';
    const int closed = close(fd_);
    fd_ = -1;
    if (closed != 0) {
        error_ = errno;
        return failure("%s: cannot save: %s", shown_, std::strerror(error_));
    }
    return {};
}

void AtomicFile::abandon() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    if (temp_[0]) unlink(temp_);
    temp_[0] = '\0';
}

Status write_atomically(const char* path, const unsigned char* bytes, std::size_t size) {
    remove_stale_temporaries(path);
    AtomicFile file;
    Status st = file.open(path);
    if (st.ok) st = file.write(bytes, size);
    if (st.ok) st = file.commit();
    return st;
}

namespace {

bool matches(const char* name, const char* leaf, std::size_t max) {
    char stem[NAME_MAX + 1];
    const int stem_length = temporary_stem(leaf, max, stem, sizeof stem);
    const std::size_t end_length = std::strlen(temporary_end);
    if (stem_length < 0 || std::strlen(name) != static_cast<std::size_t>(stem_length) + random_length + end_length ||
        std::strncmp(name, stem, static_cast<std::size_t>(stem_length)) != 0 ||
        std::strcmp(name + stem_length + random_length, temporary_end) != 0)
        return false;
    for (int i = 0; i < random_length; ++i)
        if (!std::strchr(alphabet, name[stem_length + i])) return false;
    return true;
}

}  // namespace

bool is_temporary_name(const char* name, const char* leaf) { return matches(name, leaf, NAME_MAX); }

void remove_stale_temporaries(const char* path) {
    char file[PATH_MAX];
    if (!follow_links(path, file, sizeof file)) return;
    const std::size_t folder = folder_length(file);
    char folder_path[PATH_MAX];
    std::snprintf(folder_path, sizeof folder_path, "%.*s", static_cast<int>(folder), folder ? file : "./");
    const int dir_fd = ::open(folder_path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir_fd < 0) return;
    DIR* dir = fdopendir(dir_fd);
    if (!dir) {
        close(dir_fd);
        return;
    }
    const std::size_t max = name_max(file);
    while (const dirent* entry = readdir(dir)) {
        if (!matches(entry->d_name, file + folder, max)) continue;
        struct stat st;
        if (fstatat(dir_fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
            st.st_uid != geteuid())
            continue;
        const int fd = openat(dir_fd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        // A write that is running holds its temporary locked; one that was killed holds nothing.
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) unlinkat(dir_fd, entry->d_name, 0);
        close(fd);
    }
    closedir(dir);
}

bool same_file(const char* output, const char* input) {
    struct stat out, in;
    const bool out_there = stat(output, &out) == 0, in_there = stat(input, &in) == 0;
    if (out_there || in_there) return out_there && in_there && out.st_dev == in.st_dev && out.st_ino == in.st_ino;
    // Neither exists yet: the same folder (by its device and inode) and the same name.
    char a[PATH_MAX], b[PATH_MAX];
    if (!follow_links(output, a, sizeof a) || !follow_links(input, b, sizeof b)) return std::strcmp(output, input) == 0;
    const std::size_t fa = folder_length(a), fb = folder_length(b);
    if (std::strcmp(a + fa, b + fb) != 0) return false;
    char da[PATH_MAX], db[PATH_MAX];
    std::snprintf(da, sizeof da, "%.*s", static_cast<int>(fa), fa ? a : "./");
    std::snprintf(db, sizeof db, "%.*s", static_cast<int>(fb), fb ? b : "./");
    struct stat sa, sb;
    if (stat(da, &sa) != 0 || stat(db, &sb) != 0) return std::strcmp(da, db) == 0;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace level
