// ending_test.cpp -- a real fault ends the program by its own signal, after one line and no hooks
#include "platform/ending.h"

#include <gtest/gtest.h>

// After the test framework: X11's headers define macros (None, Bool) that its own names would meet.
#include "platform/xwin_exports.h"

#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <thread>

namespace {

// A write to a page the process may not touch: the fault a stray pointer makes, without undefined
// behaviour that a sanitizer would report first.
void write_to_forbidden_page() {
    void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(page, MAP_FAILED);
    *static_cast<volatile char*>(page) = 1;
}

// A read of a mapped file past its end: the fault a file cut short under a mapping makes.
void read_past_mapped_file() {
    std::FILE* empty = std::tmpfile();
    ASSERT_NE(empty, nullptr);
    void* page = mmap(nullptr, 4096, PROT_READ, MAP_SHARED, fileno(empty), 0);
    ASSERT_NE(page, MAP_FAILED);
    std::printf("%d\n", *static_cast<volatile char*>(page));
}

void fault_on_another_thread() { std::thread(write_to_forbidden_page).join(); }

void trap() { __builtin_trap(); }  // an undefined instruction on x86

void send_fpe() { raise(SIGFPE); }  // as the processor's divide by zero would

struct Crash {
    const char* label;
    void (*fault)();
    int signal;
    const char* line;  // the whole of standard error
};

const Crash crashes[] = {
    {"stray_write", write_to_forbidden_page, SIGSEGV, "^ending_test: crashed: segmentation fault \\(SIGSEGV\\)\n$"},
    {"fault_on_another_thread", fault_on_another_thread, SIGSEGV,
     "^ending_test: crashed: segmentation fault \\(SIGSEGV\\)\n$"},
    {"read_past_file", read_past_mapped_file, SIGBUS, "^ending_test: crashed: bus error \\(SIGBUS\\)\n$"},
    {"abort", std::abort, SIGABRT, "^ending_test: crashed: aborted \\(SIGABRT\\)\n$"},
    {"fpe", send_fpe, SIGFPE, "^ending_test: crashed: floating-point exception \\(SIGFPE\\)\n$"},
#if defined(__x86_64__) || defined(__i386__)
    {"trap", trap, SIGILL, "^ending_test: crashed: illegal instruction \\(SIGILL\\)\n$"},
#endif
};

void PrintTo(const Crash& c, std::ostream* out) { *out << c.label; }

class CrashTest : public ::testing::TestWithParam<Crash> {};

TEST_P(CrashTest, EndsByItsOwnSignalWithOneLineAndNoHooks) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const Crash& c = GetParam();
    EXPECT_EXIT(
        {
            ::platform::watch_endings("ending_test");
            // A hook reads state the crash may have broken: it must not run.
            ::platform::on_ending([] { std::fputs("a hook ran\n", stderr); });
            c.fault();
        },
        ::testing::KilledBySignal(c.signal), c.line);
}

INSTANTIATE_TEST_SUITE_P(Faults, CrashTest, ::testing::ValuesIn(crashes),
                         [](const ::testing::TestParamInfo<Crash>& row) { return std::string(row.param.label); });

#ifdef ALLEGRO_XWINDOWS_WITH_XF86VIDMODE
// A display mode to put back, but another thread inside the library's X11 calls: the handler leaves
// the display alone (here a blank one that any X11 call would fault on) rather than wait on that thread.
void switched_display_held_by_another_thread() {
    static std::array<char, 4096> blank{};
    static XF86VidModeModeInfo mode{};
    _xwin.display = reinterpret_cast<Display*>(blank.data());
    _xwin.orig_modeinfo = &mode;
    _xwin.lock_count = 1;
}

TEST(Ending, LeavesTheDisplayAloneWhileAnotherThreadHoldsIt) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            switched_display_held_by_another_thread();
            ::platform::watch_endings("ending_test");
            std::abort();
        },
        ::testing::KilledBySignal(SIGABRT), "^ending_test: crashed: aborted \\(SIGABRT\\)\n$");
}
#endif

// A signal that asks for the end leaves by the same door as a crash: its own signal, after its line.
TEST(Ending, SignalsStillEndTheUsualWay) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ::platform::watch_endings("ending_test");
            raise(SIGTERM);
            ::platform::end_if_requested();
        },
        ::testing::KilledBySignal(SIGTERM), "^ending_test: ended by SIGTERM\n$");
}

}  // namespace
