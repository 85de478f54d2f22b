// level_kill_test.cpp -- a save killed at any moment leaves the whole old level or the whole new one
#include "level/level_file.h"
#include "tests/support/level_bytes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using test_files::encoded;
using test_files::read_bytes;

// Two levels that differ in every region of the file.
level::Image version(int v) {
    level::Image image = level::new_image();
    for (int w = 0; w < level::cells; w += 7) image[w] = v ? 175 : 273;
    image[level::ncount_word] = v ? 300 : 1;
    level::set_slot(image, 1, {v ? 3 : 4, 10, 20, 30, 20});
    level::set_slot(image, 300, {v ? 13 : -1, v ? 99 : -1, v ? 98 : -1, -1, -1});
    return image;
}

// A child saves the two versions in turn, as fast as it can, and is killed at a random moment: the
// level is then always one of the two, whole, and the next save still works.
TEST(LevelFileKill, AKilledSaveLeavesTheOldOrTheNewLevelWhole) {
    const test_files::TempFolder dir("level_kill");
    const std::string path = dir.file("level.lvx");
    const test_files::Bytes old_bytes = encoded(version(0)), new_bytes = encoded(version(1));
    ASSERT_TRUE(level::write_file(path.c_str(), version(0)).ok);

    std::mt19937 rng(4242);
    std::uniform_int_distribution<int> delay_us(0, 15000);
    constexpr int kills = 120;
    int seen_old = 0, seen_new = 0;
    for (int k = 0; k < kills; ++k) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t pid = fork();
        if (pid == 0) {
            close(ready[0]);
            const char go = 1;
            if (write(ready[1], &go, 1) != 1) _exit(2);
            for (int v = 1;; v ^= 1)
                if (!level::write_file(path.c_str(), version(v)).ok) _exit(3);
        }
        close(ready[1]);
        char go = 0;
        ASSERT_EQ(read(ready[0], &go, 1), 1);
        close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delay_us(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended by itself, status " << WEXITSTATUS(status);

        const test_files::Bytes now = read_bytes(path);
        const bool is_old = now == old_bytes, is_new = now == new_bytes;
        ASSERT_TRUE(is_old || is_new) << "kill " << k << ": the level is neither version whole (" << now.size() << " bytes)";
        seen_old += is_old;
        seen_new += is_new;
        level::Image reread;
        ASSERT_TRUE(level::read_file(path.c_str(), reread).ok) << "kill " << k;
    }
    // The kills landed at different points of the cycle, not all before the first save ended.
    EXPECT_GT(seen_old, 0);
    EXPECT_GT(seen_new, 0);
    ASSERT_TRUE(level::write_file(path.c_str(), version(0)).ok);
    EXPECT_EQ(read_bytes(path), old_bytes);
}

}  // namespace
