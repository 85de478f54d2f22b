// halfconnect.cpp -- opens a connection to the display and sends nothing, as a program does between its
// connect and its first words to the server; says whether the server kept it for a while.
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    const char* display = std::getenv("DISPLAY");
    if (argc != 2 || !display || display[0] != ':') {
        std::fprintf(stderr, "usage: DISPLAY=:N halfconnect SECONDS\n");
        return 2;
    }
    const std::string path = "/tmp/.X11-unix/X" + std::string(display + 1, std::strcspn(display + 1, "."));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return 2;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0 || connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        std::fprintf(stderr, "halfconnect: cannot connect to %s\n", path.c_str());
        return 1;
    }
    std::puts("connected");
    std::fflush(stdout);
    // The server has nothing to say to a connection that has not spoken: readable means closed.
    pollfd watched{fd, POLLIN, 0};
    if (poll(&watched, 1, std::atoi(argv[1]) * 1000) > 0) {
        std::puts("dropped");
        return 1;
    }
    std::puts("kept");
    return 0;
}
