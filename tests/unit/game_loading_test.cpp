// game_loading_test.cpp -- level files into the game's model: start markers, live enemies, missing and damaged files
#include "game/loading.h"
#include "game/replay.h"
#include "game/state.h"
#include "game/the_game.h"
#include "game/tick.h"
#include "level/geometry.h"
#include "tests/support/allegro_env.h"
#include "tests/support/recording_platform.h"
#include "tests/support/temp_files.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace game;

namespace {

// Runs each test in a private folder, as the game reads its levels from the current directory.
class InFolder : public ::testing::Test {
protected:
    // Each test starts from the same shared `play` state: the library is brought up, the recording
    // is reset, every enemy slot is emptied and the hero is re-initialised. Tests declared with
    // TEST rather than TEST_F get none of this.
    void SetUp() override {
        test_env::library();
        recording::reset();
        empty_nasties(play);
        init_hero(play);
    }
    // `folder` is declared before `dir`, so it is constructed first and `dir` reads the path of a
    // folder that already exists.
    test_files::InTempFolder folder{"game_loading"};
    fs::path dir = folder.path();
};

}  // namespace

// Four cells get code 41. Only (41,12) may become the hero's position and the lasting start, and
// no 41 may stay in the map.
TEST(Loading, LastStartMarkerInFileOrderWinsAndEveryMarkerIsEmptied) {
    level::Image image = level::new_image();
    image[level::cell_word(40, 90)] = 41;
    image[level::cell_word(41, 10)] = 41;   // greater column wins over a greater row
    image[level::cell_word(41, 12)] = 41;   // same column: greater row wins
    image[level::cell_word(5, 99)] = 41;
    // These are nonzero so the test can see that apply_level leaves the hero's offsets as they
    // were.
    play.game.hero.xo = 7;
    play.game.hero.yo = 3;
    apply_level(play, image);
    EXPECT_EQ(play.game.hero.x, 41);
    EXPECT_EQ(play.game.hero.y, 12);
    EXPECT_EQ(play.lasting.startx, 41);
    EXPECT_EQ(play.lasting.starty, 12);
    EXPECT_EQ(play.game.hero.xo, 7);  // loading touches only x and y
    EXPECT_EQ(play.game.hero.yo, 3);
    // Every marker cell is replaced, not only the winning one.
    for (int c : game::play.level.map) EXPECT_NE(c, 41);
}

// The first level sets the lasting start to (40,90). The hero is then moved by hand, and a level
// with no marker must leave both the hero and the lasting start alone.
TEST(Loading, LevelWithoutMarkerKeepsThePreviousPosition) {
    level::Image first = level::new_image();
    first[level::cell_word(40, 90)] = 41;
    apply_level(play, first);
    play.game.hero.x = 50;
    play.game.hero.y = 20;
    level::Image second = level::new_image();
    // A tile that is not a marker, so the final check proves the second level really was applied.
    second[level::cell_word(1, 2)] = 175;
    apply_level(play, second);
    EXPECT_EQ(play.game.hero.x, 50);
    EXPECT_EQ(play.game.hero.y, 20);
    EXPECT_EQ(play.lasting.startx, 40);
    EXPECT_EQ(play.lasting.starty, 90);
    EXPECT_EQ(cell(play, 1, 2), 175);
}

TEST(Loading, LiveEnemiesTakeTheirTypesTablesAndEmptySlotsStayEmpty) {
    level::Image image = level::new_image();
    // With ncount 300, slot 300 is still read, so the last live slot is the one numbered ncount
    // itself.
    image[level::ncount_word] = 300;
    level::set_slot(image, 0, {2, 10, 20, 15, 20});
    level::set_slot(image, 7, {12, 30, 40, -1, -1});
    level::set_slot(image, 300, {13, 99, 98, 90, 98});
    apply_level(play, image);
    EXPECT_EQ(play.level.ncount, 300);
    struct Want {
        int slot, type, frame, flip, yo, x, cx, y, cy, x2, extra;
    };
    // frame, flip and yo come from the type (for example, type 2 gives 68, 1 and 6). x and cx both
    // take the slot's x, and y and cy its y. x2 and extra are copied as given, -1 included. xo is
    // always 0.
    for (const Want& w : {Want{0, 2, 68, 1, 6, 10, 10, 20, 20, 15, 20}, Want{7, 12, 119, 0, -3, 30, 30, 40, 40, -1, -1},
                          Want{300, 13, 130, 0, 11, 99, 99, 98, 98, 90, 98}}) {
        SCOPED_TRACE(w.slot);
        const Nasty& n = play.level.nasty[w.slot];
        EXPECT_EQ(n.type, w.type);
        EXPECT_EQ(n.frame, w.frame);
        EXPECT_EQ(n.flip, w.flip);
        EXPECT_EQ(n.yo, w.yo);
        EXPECT_EQ(n.x, w.x);
        EXPECT_EQ(n.cx, w.cx);
        EXPECT_EQ(n.y, w.y);
        EXPECT_EQ(n.cy, w.cy);
        EXPECT_EQ(n.x2, w.x2);
        EXPECT_EQ(n.extra, w.extra);
        EXPECT_EQ(n.xo, 0);
    }
    // Slot 1 was never set, so every field checked stays -1: empty slots get nothing from the type
    // tables.
    const Nasty& e = play.level.nasty[1];
    EXPECT_EQ(e.type, -1);
    EXPECT_EQ(e.frame, -1);
    EXPECT_EQ(e.flip, -1);
    EXPECT_EQ(e.yo, -1);
    EXPECT_EQ(e.x, -1);
}

// A recorded or replayed game's clocks follow its ticks from before its new game (init2) sets them to
// 0, so no timer step can fall between that reset and the first tick: seen here from inside init2,
// which stops at the missing level file.
TEST_F(InFolder, AKeyedGameFollowsTheTicksBeforeItsNewGameResetsTheClocks) {
    // The folder holds no level file, so init2 stops by throwing Quit. The clocks are checked
    // inside the catch, before anything else can touch them.
    const std::vector<Keys> keys(3, 0);
    bool following_inside_init2 = false;
    try {
        play_keys(keys, true, nullptr);
        FAIL() << "play_keys played without its level file";
    } catch (const recording::Quit& q) {
        EXPECT_EQ(q.message, "Can't find level data");
        following_inside_init2 = clocks_follow_ticks();
    }
    EXPECT_TRUE(following_inside_init2);
}

TEST_F(InFolder, MissingLevelEndsWithItsMessageAndStatusZero) {
    // No level2.lvx exists in the fresh folder. A missing numbered level is an ordinary end:
    // status 0, and nothing on standard error.
    play.game.curlev = 2;
    try {
        loadlevel(play);
        FAIL() << "loadlevel returned";
    } catch (const recording::Quit& q) {
        EXPECT_EQ(q.message, "Can't find level data");
        EXPECT_EQ(q.status, 0);
        EXPECT_FALSE(q.to_stderr);
    }
    // A directory is accepted only by name, so loadlevel must still refuse it.
    fs::create_directory("level2.lvx");  // a folder of that name is not a level file either
    EXPECT_THROW(loadlevel(play), recording::Quit);
}

TEST_F(InFolder, AMissingLevelOfTheCommandLineIsNamedWithStatusOne) {
    // A level named on the command line replaces the numbered files. A missing one is an error,
    // named, with status 1, on standard error.
    play_only("nothere.lvx");
    try {
        loadlevel(play);
        FAIL() << "loadlevel returned";
    } catch (const recording::Quit& q) {
        EXPECT_EQ(q.message, "nothere.lvx: no such level file");
        EXPECT_EQ(q.status, 1);
        EXPECT_TRUE(q.to_stderr);
    }
    // play_only is shared state. It is cleared here so later tests load numbered files again.
    play_only(nullptr);
}

TEST_F(InFolder, DamagedLevelEndsWithStatusOneAndLeavesTheModelAlone) {
    level::Image good = level::new_image();
    good[level::cell_word(3, 3)] = 175;
    // A good level is in the model first, so the damaged file's effect on it can be checked.
    apply_level(play, good);
    // A file of 100 bytes. The message must name both the file and that size.
    test_files::write_text("level1.lvx", std::string(100, 'x'));
    play.game.curlev = 1;
    try {
        loadlevel(play);
        FAIL() << "loadlevel returned";
    } catch (const recording::Quit& q) {
        EXPECT_EQ(q.status, 1);
        EXPECT_TRUE(q.to_stderr);
        EXPECT_NE(q.message.find("level1.lvx"), std::string::npos) << q.message;
        EXPECT_NE(q.message.find("100 bytes"), std::string::npos) << q.message;
    }
    // The cell from the good level survives, so a damaged file is rejected before the model is
    // replaced.
    EXPECT_EQ(cell(play, 3, 3), 175);
}

// How loading level 1 ended in a child process, which may give up root and may not hang the test.
struct LoadOutcome {
    // Besides the listed outcomes, load_in_child can also return "no pipe" and "child failed N".
    std::string what;  // "loaded", "status 0", "status 1", "hung", "crashed"
    std::string message;
};

// The child loads level 1 and reports through a pipe: either "loaded", or "status N", a newline
// and the message. The parent reads until the pipe closes, then uses the child's exit to tell a
// hang or crash from a report.
LoadOutcome load_in_child(bool as_nobody) {
    int out[2];
    if (pipe(out) != 0) return {"no pipe", ""};
    const pid_t pid = fork();
    if (pid == 0) {
        close(out[0]);
        // A hang turns into SIGALRM after ten seconds. Opening a named pipe with no writer would
        // otherwise block forever.
        alarm(10);
        // Root reads every file: the permission cases need a user who cannot.
        if (as_nobody && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(20);
        std::string said = "loaded";
        try {
            play.game.curlev = 1;
            loadlevel(play);
        } catch (const recording::Quit& q) {
            said = "status " + std::to_string(q.status) + "\n" + q.message;
        }
        // _exit is used rather than exit or return, so the child runs no atexit handlers or static
        // destructors of the forked test process.
        if (write(out[1], said.data(), said.size()) < 0) _exit(21);
        _exit(0);
    }
    close(out[1]);
    std::string said;
    char buf[512];
    // The loop ends at end of file, when the child's end closes the write side, or on a read
    // error.
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) said.append(buf, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // Only the alarm counts as a hang; any other signal is a crash.
    if (WIFSIGNALED(status)) return {WTERMSIG(status) == SIGALRM ? "hung" : "crashed", ""};
    // Exit code 20 means the privilege drop failed, 21 means the write to the pipe failed.
    if (WEXITSTATUS(status) != 0) return {"child failed " + std::to_string(WEXITSTATUS(status)), ""};
    // "status 1\nlevel1.lvx: not a plain file" splits into what "status 1" and that message.
    // "loaded" has no newline, so its message is empty.
    const auto nl = said.find('\n');
    return {said.substr(0, nl), nl == std::string::npos ? "" : said.substr(nl + 1)};
}

// Whether a level is found depends on what is there, never on who may write it; what is there but
// cannot be read, or is no plain file, is reported as damaged and never waited on.
TEST_F(InFolder, LevelsAreFoundByWhatIsThereAndOnlyPlainFilesAreRead) {
    level::Image image = level::new_image();
    image[level::cell_word(7, 8)] = 41;
    ASSERT_TRUE(level::write_file("level1.lvx", image).ok);
    // The folder is opened to group and others so the unprivileged user can reach the file at all.
    fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
    const struct {
        const char* name;
        std::function<void()> make;
        bool as_nobody;
        const char* what;
        const char* message;
    } cases[] = {
        {"read-only for everyone", [] { fs::permissions("level1.lvx", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read); },
         false, "loaded", ""},
        {"owned by another user", [] { fs::permissions("level1.lvx", fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read); },
         true, "loaded", ""},
        {"not readable by the player", [] { fs::permissions("level1.lvx", fs::perms::owner_write); },
         true, "status 1", "level1.lvx: cannot open: Permission denied"},
        {"a named pipe", [] { fs::remove("level1.lvx"); mkfifo("level1.lvx", 0666); },
         false, "status 1", "level1.lvx: not a plain file"},
        {"a folder", [] { fs::remove("level1.lvx"); fs::create_directory("level1.lvx"); },
         false, "status 0", "Can't find level data"},
        {"a link to nothing", [] { fs::remove("level1.lvx"); fs::create_symlink("gone.lvx", "level1.lvx"); },
         false, "status 0", "Can't find level data"},
    };
    // The cases run in order on one file, each `make` starting from what the one before left. The
    // first three only change permissions; the last three replace the file. A missing target
    // (folder, dangling link) gives status 0, while an unreadable file or a pipe gives status 1.
    for (const auto& c : cases) {
        c.make();
        const LoadOutcome o = load_in_child(c.as_nobody);
        EXPECT_EQ(o.what, c.what) << c.name << ": " << o.message;
        EXPECT_EQ(o.message, c.message) << c.name;
    }
}

// brastok --level FILE: a level without a start marker or an exit is refused before play with one line
// that names the file; the numbered level files load as they always did (the test below).
TEST_F(InFolder, ADesignersLevelWithoutAStartOrAnExitIsRefusedWithItsName) {
    const struct {
        const char* what;
        bool start, exit;
        const char* message;  // nullptr: it loads
    } cases[] = {
        {"neither", false, false, "mine.lvx: cannot play: no start marker, no level exit"},
        {"no exit", true, false, "mine.lvx: cannot play: no level exit"},
        {"no start", false, true, "mine.lvx: cannot play: no start marker"},
        {"both", true, true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        level::Image image = level::new_image();
        // 41 is the start marker and 438 a level exit code; each case writes only the ones it
        // wants.
        if (c.start) image[level::cell_word(7, 8)] = 41;
        if (c.exit) image[level::cell_word(30, 9)] = 438;
        ASSERT_TRUE(level::write_file("mine.lvx", image).ok);
        play_only("mine.lvx");
        play.game.curlev = 1;
        std::string said = "loaded";
        try {
            loadlevel(play);
        } catch (const recording::Quit& q) {
            EXPECT_EQ(q.status, 1);
            EXPECT_TRUE(q.to_stderr);
            said = q.message;
        }
        // play_only is cleared before the check, so a failing case does not leave the command-line
        // level set for the next one.
        play_only(nullptr);
        EXPECT_EQ(said, c.message ? c.message : "loaded");
    }
}

TEST_F(InFolder, LevelNumbersNameTheirFiles) {
    level::Image image = level::new_image();
    image[level::cell_word(7, 8)] = 41;
    // Level 3 is read from level3.lvx, and its marker becomes the lasting start (7,8).
    ASSERT_TRUE(level::write_file("level3.lvx", image).ok);
    play.game.curlev = 3;
    loadlevel(play);
    EXPECT_EQ(play.lasting.startx, 7);
    EXPECT_EQ(play.lasting.starty, 8);
}

namespace {

// A level 1 and a level 2 in the folder, and the bitmaps that the new-game and next-level resets draw into.
class Restarts : public InFolder {
protected:
    void SetUp() override {
        InFolder::SetUp();
        // The bitmaps are created only when missing, so later tests reuse the ones made by the
        // first.
        program.data = test_env::start();
        if (!program.s) program.s = create_bitmap(level::playfield_w, level::playfield_h);
        if (!program.s2) program.s2 = create_bitmap(level::backdrop_w, level::backdrop_h);
        // Level n has its marker at column 10n, row 90, ncount n, and one enemy of type n in slot
        // n. So level 1 puts the hero at (10,90) with nasty[1].type 1, and level 2 at (20,90) with
        // nasty[2].type 2.
        for (int n : {1, 2}) {
            level::Image image = level::new_image();
            image[level::cell_word(10 * n, 90)] = 41;
            image[level::ncount_word] = n;
            level::set_slot(image, n, {n, 5, 6, 9, 6});
            char name[20];
            level_file_name(n, name, sizeof name);
            ASSERT_TRUE(level::write_file(name, image).ok);
        }
    }
    // Everything a game in progress may have changed.
    static void mess_up() {
        // init_hero runs first, then every field is given a value that differs from what a reset
        // would give. That way each check below shows whether a restart reset the field or kept
        // it.
        play.game.curlev = 2;
        init_hero(play);
        play.game.hero.lives = 1;
        play.game.hero.score = 4200;
        play.game.hero.speed = 6;
        play.game.hero.action = act_jump_left;
        play.game.spec_flag = 1;
        play.game.tme2 = 5;
        play.game.tme3 = 7;
        play.level.lxoff = 40;
        play.level.lyoff = 12;
        play.level.lxoff2 = 9;
        play.level.lyoff2 = 3;
        play.game.paralax = 300;
        play.level.water_timer = 77;
        play.game.puff.deadanim = 1;
        play.game.puff.deadanimfr = 35;
        play.level.ndly.fill(55);
        frme = 500;
        tme = 600;
        // Slot 200 lies past either level's ncount, so only a full reset of the enemy slots can
        // clear it to -1.
        play.level.nasty[200].type = 4;
    }
};

}  // namespace

// init2 starts over at level 1: the hero's defaults (3 lives, speed 2), level 1's marker and
// enemy, and all clocks and offsets at zero, except lyoff, which becomes 85.
TEST_F(Restarts, NewGameStartsLevelOneWithAFreshHeroAndEverythingReset) {
    mess_up();
    init2(play);
    EXPECT_EQ(play.game.curlev, 1);
    EXPECT_EQ(play.game.hero.lives, 3);
    EXPECT_EQ(play.game.hero.score, 0);
    EXPECT_EQ(play.game.hero.action, act_stand);
    EXPECT_EQ(play.game.hero.speed, 2);
    EXPECT_EQ(play.game.spec_flag, 0);
    EXPECT_EQ(play.game.tme3, 0);
    EXPECT_EQ(play.game.tme2, 0);
    EXPECT_EQ(play.lasting.startx, 10);
    EXPECT_EQ(play.game.hero.x, 10);
    EXPECT_EQ(play.game.hero.y, 90);
    EXPECT_EQ(play.level.ncount, 1);
    EXPECT_EQ(play.level.nasty[1].type, 1);
    EXPECT_EQ(play.level.nasty[200].type, -1);
    EXPECT_EQ((std::array{play.level.lxoff, play.level.lyoff, play.level.lxoff2, play.level.lyoff2, play.game.paralax, play.level.water_timer}), (std::array{0, 85, 0, 0, 0, 0}));
    EXPECT_EQ(play.game.puff.deadanim, -1);
    EXPECT_EQ(play.game.puff.deadanimfr, 33);
    for (int d : play.level.ndly) EXPECT_EQ(d, 0);
    EXPECT_EQ(frme, 0);
    EXPECT_EQ(tme, 0);
}

// init3 reloads the current level (2) and does not advance it. The hero keeps lives, score and
// action but takes level 2's marker (20,90). paralax and the puff are kept, while the offsets, the
// enemy delays and all four clocks are reset.
TEST_F(Restarts, NextLevelKeepsTheHeroTheBackdropAndThePuff) {
    mess_up();
    init3(play);
    EXPECT_EQ(play.game.curlev, 2);
    EXPECT_EQ(play.game.hero.lives, 1);
    EXPECT_EQ(play.game.hero.score, 4200);
    EXPECT_EQ(play.game.hero.action, act_jump_left);
    EXPECT_EQ(play.game.hero.x, 20);
    EXPECT_EQ(play.game.hero.y, 90);
    EXPECT_EQ(play.level.nasty[2].type, 2);
    EXPECT_EQ(play.level.nasty[200].type, -1);
    EXPECT_EQ((std::array{play.level.lxoff, play.level.lyoff, play.level.lxoff2, play.level.lyoff2, play.level.water_timer}), (std::array{0, 85, 0, 0, 0}));
    EXPECT_EQ(play.game.paralax, 300);
    EXPECT_EQ(play.game.puff.deadanim, 1);
    EXPECT_EQ(play.game.puff.deadanimfr, 35);
    for (int d : play.level.ndly) EXPECT_EQ(d, 0);
    EXPECT_EQ((std::array{int(frme), int(tme), play.game.tme2, play.game.tme3}), (std::array{0, 0, 0, 0}));
}
