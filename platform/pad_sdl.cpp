// pad_sdl.cpp -- the pads through SDL2's game controller subsystem, with its mapping database
#include "platform/pad.h"

#include <SDL.h>

#include <cstdio>

namespace platform {

Pads::~Pads() { close(); }

bool Pads::open(const std::string& mappings_file, std::string& error) {
    if (started_) return true;
    // The library has its own signal handlers and its own window: SDL takes neither, and reads the
    // pads whichever window has the focus (the game pauses itself when it loses the focus).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        error = SDL_GetError();
        return false;
    }
    started_ = true;
    if (!mappings_file.empty()) {
        if (std::FILE* f = std::fopen(mappings_file.c_str(), "r")) {
            std::fclose(f);
            if (SDL_GameControllerAddMappingsFromFile(mappings_file.c_str()) < 0)
                error = mappings_file + ": " + SDL_GetError();
        }
    }
    // Pads already plugged in come as "added" events too, which poll() takes.
    return true;
}

PadState Pads::poll() {
    PadState st;
    if (!started_) return st;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_CONTROLLERDEVICEADDED) {
            // `which` is a device index here; a pad already open (told of twice) is left as it is.
            const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(e.cdevice.which);
            bool open = false;
            for (SDL_GameController* p : pads_)
                open = open || (p && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(p)) == id);
            for (auto& p : pads_) {
                if (open || p) continue;
                p = SDL_GameControllerOpen(e.cdevice.which);
                break;
            }
        } else if (e.type == SDL_CONTROLLERDEVICEREMOVED) {
            for (auto& p : pads_) {  // `which` is the pad's instance id here
                if (!p || SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(p)) != e.cdevice.which) continue;
                SDL_GameControllerClose(p);
                p = nullptr;
            }
        }
    }
    for (SDL_GameController* p : pads_) {
        if (!p) continue;
        const auto button = [p](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(p, b) != 0; };
        const int x = SDL_GameControllerGetAxis(p, SDL_CONTROLLER_AXIS_LEFTX);
        st.left |= button(SDL_CONTROLLER_BUTTON_DPAD_LEFT) || x <= -stick_threshold;
        st.right |= button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) || x >= stick_threshold;
        st.jump |= button(SDL_CONTROLLER_BUTTON_A);
        st.club |= button(SDL_CONTROLLER_BUTTON_X);
        st.start |= button(SDL_CONTROLLER_BUTTON_START);
        st.back |= button(SDL_CONTROLLER_BUTTON_BACK);
    }
    return st;
}

int Pads::count() const {
    int n = 0;
    for (const auto* p : pads_) n += p != nullptr;
    return n;
}

void Pads::close() {
    if (!started_) return;
    for (auto& p : pads_) {
        if (p) SDL_GameControllerClose(p);
        p = nullptr;
    }
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    started_ = false;
}

}  // namespace platform
