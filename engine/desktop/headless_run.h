#pragma once
// The app without a window: the engine stepped about 60 times a second on the real clock (or on
// a fixed step), with the same pointer script the desktop host replays, so a scripted road runs
// on a machine without a display.
#include <functional>

#include "engine/desktop/desktop_host.h"

namespace engine {

// Runs `run.frames` frames (-1: until SIGINT/SIGTERM or `stop`), replaying `run.script` on the
// frame clock. `fixedDelta` > 0 steps by that many seconds without waiting (tests). 1 when the
// script cannot be read or `stop` reports failure, else 0.
int RunHeadless(const DesktopRun& run, const std::function<bool()>& failed, double fixedDelta = 0);

}  // namespace engine
