// regular_file.cpp -- opening a file for reading only when it is a regular file, never blocking on a pipe or device
#include "level/regular_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace level {

Status open_regular(const char* path, int& fd) {
    // Non-blocking, so that opening a pipe with no writer returns at once instead of waiting for one.
    const int f = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (f < 0) return failure("cannot open: %s", std::strerror(errno));
    struct stat st;
    if (fstat(f, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(f);
        return failure("not a plain file");
    }
    fd = f;
    return {};
}

}  // namespace level
