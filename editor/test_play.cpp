// test_play.cpp -- the level in memory written to a private file, the game run on it, its last word kept
#include "editor/test_play.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

extern char** environ;

namespace editor {

namespace {

constexpr std::size_t kept_bytes = 1024;  // of each stream: enough for its last line
constexpr int poll_ms = 100;               // how often `stop` is asked while the game runs
constexpr int kill_after_polls = 20;       // a game asked to end that is still there after this is killed

// A private folder for the copy, so the game's messages name a plain "level.lvx" in it.
struct TempLevel {
    std::string folder, path;
    ~TempLevel() {
        if (!path.empty()) unlink(path.c_str());
        if (!folder.empty()) rmdir(folder.c_str());
    }
};

bool write_temp(const level::Image& image, TempLevel& temp, std::string& error) {
    const char* tmpdir = std::getenv("TMPDIR");
    std::string pattern = std::string(tmpdir && *tmpdir ? tmpdir : "/tmp") + "/dorpel-play-XXXXXX";
    if (!mkdtemp(pattern.data())) {  // mode 0700: only this user sees the copy
        error = std::string("cannot test-play: ") + std::strerror(errno);
        return false;
    }
    temp.folder = pattern;
    const std::string path = temp.folder + "/level.lvx";
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = std::string("cannot test-play: ") + std::strerror(errno);
        return false;
    }
    temp.path = path;
    std::array<unsigned char, level::file_bytes> bytes;
    level::encode(image, bytes.data());
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = std::string("cannot test-play: ") + std::strerror(n < 0 ? errno : EIO);
            close(fd);
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    close(fd);
    return true;
}

// The last non-empty line of what a stream sent.
std::string last_line(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
    const std::size_t start = text.find_last_of('\n');
    return start == std::string::npos ? text : text.substr(start + 1);
}

void keep_tail(std::string& kept, const char* bytes, std::size_t n) {
    kept.append(bytes, n);
    if (kept.size() > kept_bytes) kept.erase(0, kept.size() - kept_bytes);
}

}  // namespace

std::string game_program() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const std::filesystem::path beside = self.parent_path() / "brastok";
        if (access(beside.c_str(), X_OK) == 0) return beside.string();
    }
    return "brastok";
}

PlayResult test_play(const std::string& program, const level::Image& image, const std::string& shown_name,
                     bool (*stop)()) {
    PlayResult result;
    TempLevel temp;
    if (!write_temp(image, temp, result.line)) return result;

    int out[2], err[2];
    if (pipe2(out, O_CLOEXEC) != 0) {
        result.line = std::string("cannot test-play: ") + std::strerror(errno);
        return result;
    }
    if (pipe2(err, O_CLOEXEC) != 0) {
        result.line = std::string("cannot test-play: ") + std::strerror(errno);
        close(out[0]);
        close(out[1]);
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    // The editor's own descriptors (its X connection among them) stay out of the game.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    std::string arg0 = program, arg1 = "--level", arg2 = temp.path;
    char* argv[] = {arg0.data(), arg1.data(), arg2.data(), nullptr};
    pid_t pid = -1;
    // A name without a folder is looked up along PATH; either way no shell reads any of it.
    const int spawned = program.find('/') == std::string::npos
                            ? posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ)
                            : posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    close(err[1]);
    if (spawned != 0) {
        close(out[0]);
        close(err[0]);
        result.line = spawned == ENOENT ? "cannot test-play: no brastok found"
                                        : std::string("cannot test-play: brastok: ") + std::strerror(spawned);
        return result;
    }
    result.started = true;

    std::string kept_out, kept_err;
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    int open_streams = 2;
    int asked_to_end = 0;  // polls since the game was asked to end
    while (open_streams > 0) {
        const int ready = poll(fds, 2, poll_ms);
        if (stop && stop()) {
            // The editor is ending: so does its game, within a second or two at most.
            if (asked_to_end == 0) kill(pid, SIGTERM);
            if (++asked_to_end == kill_after_polls) kill(pid, SIGKILL);
        }
        if (ready < 0 && errno != EINTR) break;
        if (ready <= 0) continue;
        for (pollfd& f : fds) {
            if (f.fd < 0 || f.revents == 0) continue;
            char buffer[4096];
            const ssize_t n = read(f.fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                close(f.fd);
                f.fd = -1;
                --open_streams;
                continue;
            }
            if (f.fd == err[0]) {
                keep_tail(kept_err, buffer, static_cast<std::size_t>(n));
                [[maybe_unused]] const ssize_t ignored = write(STDERR_FILENO, buffer, static_cast<std::size_t>(n));
            } else {
                keep_tail(kept_out, buffer, static_cast<std::size_t>(n));
            }
        }
    }
    for (const pollfd& f : fds)
        if (f.fd >= 0) close(f.fd);
    int wstatus = 0;
    while (waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {
    }
    result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);

    result.line = last_line(kept_out);
    result.summary = !result.line.empty();
    if (!result.summary) result.line = last_line(kept_err);
    for (std::size_t at; (at = result.line.find(temp.path)) != std::string::npos;)
        result.line.replace(at, temp.path.size(), shown_name);
    return result;
}

std::string play_message(const PlayResult& result) {
    if (!result.started) return result.line;
    if (!result.line.empty()) return result.line;
    char text[64];
    std::snprintf(text, sizeof text, "test-play ended with status %d", result.status);
    return text;
}

}  // namespace editor
