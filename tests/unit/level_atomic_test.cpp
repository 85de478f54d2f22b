// level_atomic_test.cpp -- the atomic writer's temporaries: hidden, random, exclusive, never a user's file
#include "level/atomic_write.h"
#include "tests/support/temp_files.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using test_files::TempFolder;

// Collects the bare names of the folder's direct entries into a set, so a test can compare what a
// call leaves behind without caring about order; entries inside subfolders are not listed.
std::set<std::string> names_in(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
    return names;
}

// The four bytes every save in this file writes; the owner test reads them back as the text
// "new\n".
const unsigned char bytes[] = {'n', 'e', 'w', '\n'};

TEST(AtomicFile, TheTemporaryIsHiddenRandomAndBesideTheTarget) {
    const TempFolder dir("atomic_names");
    const std::string target = dir.file("plan.lvx");
    std::set<std::string> seen;
    // Five rounds of the same steps: each open must add exactly one entry to the empty folder, and
    // each abandon must remove it before the next round starts.
    for (int i = 0; i < 5; ++i) {
        level::AtomicFile file;
        ASSERT_TRUE(file.open(target.c_str()).ok);
        const std::set<std::string> names = names_in(dir.path());
        // One entry only: the open made its temporary and nothing else, and the target itself does
        // not exist yet.
        ASSERT_EQ(names.size(), 1u);
        const std::string name = *names.begin();
        // rfind from position 0 is a prefix test: the name must start with a dot, the target's
        // name and another dot.
        EXPECT_EQ(name.rfind(".plan.lvx.", 0), 0u) << name;
        // The library's own recogniser must accept the name the writer made, given the same target
        // name.
        EXPECT_TRUE(level::is_temporary_name(name.c_str(), "plan.lvx")) << name;
        seen.insert(name);
        file.abandon();
        EXPECT_TRUE(names_in(dir.path()).empty());
    }
    // Five distinct names in the set means no open reused an earlier name.
    EXPECT_EQ(seen.size(), 5u);  // a new name every time
}

// Files of the user's that look like temporaries are neither removed nor in the way of a save.
TEST(AtomicFile, AUsersOwnFilesBesideTheTargetAreLeftAloneAndBlockNothing) {
    const TempFolder dir("atomic_users");
    const std::string target = dir.file("plan");
    // Names close to the temporaries' prefix, written as the user's own files; every one must
    // survive both the cleaning and the save.
    for (const char* name : {"plan.tmp", "plan.tmp.tmp", ".plan.tmp", ".plan.12345678.tmpx", ".plan.ABCDEFGH.tmp"})
        test_files::write_text(dir.file(name), "mine");
    // A folder with a similar name as well, so that neither cleaning nor saving may touch
    // directories either.
    ASSERT_EQ(mkdir(dir.file(".plan.tmp.d").c_str(), 0700), 0);
    const std::set<std::string> before = names_in(dir.path());
    level::remove_stale_temporaries(target.c_str());
    EXPECT_EQ(names_in(dir.path()), before);
    // After the save, the only new entry may be the target; the erase below takes it out so the
    // rest must match the earlier listing exactly.
    ASSERT_TRUE(level::write_atomically(target.c_str(), bytes, sizeof bytes).ok);
    std::set<std::string> after = names_in(dir.path());
    after.erase("plan");
    EXPECT_EQ(after, before);
    for (const char* name : {"plan.tmp", ".plan.tmp"}) EXPECT_EQ(test_files::read_text(dir.file(name)), "mine");
}

// What a killed write leaves is removed by the next cleaning; a write that is running keeps its own.
TEST(AtomicFile, OnlyTemporariesNoRunningWriteHoldsAreStale) {
    const TempFolder dir("atomic_stale");
    const std::string target = dir.file("level.lvx");
    // The child opens and writes a temporary, then kills itself with SIGKILL, so no destructor or
    // cleanup runs; exit code 2 marks a failed open or write and would fail the signal check
    // below.
    const pid_t child = fork();
    if (child == 0) {
        level::AtomicFile file;
        if (!file.open(target.c_str()).ok || !file.write(bytes, sizeof bytes).ok) _exit(2);
        raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    // The dead writer's temporary is still on disk.
    ASSERT_EQ(names_in(dir.path()).size(), 1u);

    level::AtomicFile running;
    ASSERT_TRUE(running.open(target.c_str()).ok);
    // A second, live writer now holds its own temporary beside the dead one.
    ASSERT_EQ(names_in(dir.path()).size(), 2u);
    level::remove_stale_temporaries(target.c_str());
    const std::set<std::string> left = names_in(dir.path());
    ASSERT_EQ(left.size(), 1u);  // the killed one went, the running one stays
    // The live writer must still be able to write and commit; afterwards only the target remains,
    // so commit moved its temporary into place.
    ASSERT_TRUE(running.write(bytes, sizeof bytes).ok);
    ASSERT_TRUE(running.commit().ok);
    EXPECT_EQ(names_in(dir.path()), std::set<std::string>{"level.lvx"});
}

// A replaced file keeps its owner, group and mode where the process may set them (root may set any).
TEST(AtomicFile, AReplacedFileKeepsItsOwnerGroupAndMode) {
    const TempFolder dir("atomic_owner");
    const std::string target = dir.file("level.lvx");
    test_files::write_text(target, "old");
    ASSERT_EQ(chmod(target.c_str(), 0640), 0);
    // Only root may give the file another owner and group; other runs check that their own ids are
    // kept.
    const bool root = geteuid() == 0;
    if (root) {
        ASSERT_EQ(chown(target.c_str(), 65534, 65534), 0);
    }
    struct stat before;
    ASSERT_EQ(stat(target.c_str(), &before), 0);
    ASSERT_TRUE(level::write_atomically(target.c_str(), bytes, sizeof bytes).ok);
    struct stat after;
    ASSERT_EQ(stat(target.c_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino);  // replaced, not written in place
    // The 07777 mask keeps the permission, setuid, setgid and sticky bits and drops the file-type
    // bits.
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(test_files::read_text(target), "new\n");
}

TEST(SameFile, ByDeviceAndInodeWhateverThePath) {
    const TempFolder dir("same_file");
    const std::string a = dir.file("a.lvx"), b = dir.file("b.lvx");
    test_files::write_text(a, "a");
    test_files::write_text(b, "b");
    // The link's target is relative, so it resolves against the link's own folder.
    fs::create_symlink("a.lvx", dir.file("link.lvx"));
    fs::create_hard_link(a, dir.file("hard.lvx"));
    fs::create_directory(dir.file("sub"));
    struct Case {
        std::string output, input;
        bool same;
    };
    const Case cases[] = {
        {a, a, true},
        {dir.file("link.lvx"), a, true},
        {dir.file("hard.lvx"), a, true},
        {dir.file("sub/../a.lvx"), a, true},
        {b, a, false},
        {dir.file("new.lvx"), a, false},
        {dir.file("new.lvx"), dir.file("sub/../new.lvx"), true},  // neither there yet: the same place
        {dir.file("new.lvx"), dir.file("other.lvx"), false},
    };
    // Two paths that do not exist yet are compared by where they would be, so two spellings of the
    // same missing path count as the same file.
    for (const Case& c : cases) EXPECT_EQ(level::same_file(c.output.c_str(), c.input.c_str()), c.same) << c.output << " " << c.input;
}

}  // namespace
