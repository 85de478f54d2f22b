// background.h -- the library's background work (the window's input, the sound card) on a thread that sleeps until there is some
#pragma once

namespace platform {

// Takes over the library's background thread, which otherwise wakes every few milliseconds to poll the
// window and to feed the sound card whether or not either needs it. That thread is held for good and a
// thread of ours does its work: it sleeps until the X connection has input, which it then handles, or
// until the sound card is due its next fragment (see background_allegro.cpp for the pace). Call once
// from the main thread, right after allegro_init and before install_sound, whose background work it
// catches. True when taken over; false where the library has no such thread (its work then goes on as
// before). Before the program's exit handlers shut the library down, the library gets its thread back.
bool take_over_background();

}  // namespace platform
