// recording_platform.h -- the platform edge for headless tests: the game's headless platform under its test name
#pragma once

#include "game/platform_headless.h"

namespace game {
namespace recording = headless;
}  // namespace game
