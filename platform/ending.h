// ending.h -- every ending of a program made clean: signals and a lost display end it within a second
#pragma once

namespace platform {

// Something that must not be lost when the program ends unasked (the game's recording, the editor's
// recovery copy). A hook runs once, on whichever thread ends the program, possibly while the main
// flow is stopped half way through a tick or a pass, and possibly with the display gone: it may
// write files but must call nothing of the library or of X11, and must read only state that is
// whole at every moment (or take its own care). Keep it short: the program ends right after it.
using EndingHook = void (*)();

// Adds `hook`; hooks run in the order they were added. Up to eight.
void on_ending(EndingHook hook);

// Called once the library is started (platform::start_library does it): the program's own handlers
// for SIGTERM, SIGINT, SIGHUP and SIGQUIT replace the library's, which could abort the program while
// its threads held the display; a signal ignored when the program was started stays ignored.
// SIGXFSZ is ignored, so a write over the file-size limit fails as any other write does, and so is
// SIGPIPE. X11 losing its connection to the display ends the program with status 1 instead of leaving
// it hung or killed half way. A crash (SIGSEGV, SIGFPE, SIGILL, SIGBUS, SIGABRT) ends it by its own
// signal, after one line ("brastok: crashed: segmentation fault (SIGSEGV)") and the display's mode put
// back where the library had switched it; no hooks run, as the state they read may be what broke.
// `program` starts the one-line messages ("brastok").
void watch_endings(const char* program);

// Notes the signal dispositions the program was started with and holds those signals back until
// watch_endings; start_library calls it before the library installs its own handlers.
void note_launch_signals();

// The signal that asked the program to end, or 0. Set at once; acted on by end_if_requested.
int ending_requested();

// Where the main flow may stop (between ticks, between passes of the editor): ends the program
// when a signal asked for it, after the hooks, with the usual status (128 plus the signal).
void end_if_requested();

// Ends the program now with `status`: the hooks, then `message` as one line on standard error
// (none when null), then standard output flushed. No library shutdown, so it never waits on the
// library's threads. When several threads end the program at once, the first one does it.
[[noreturn]] void end_program(int status, const char* message);

}  // namespace platform
