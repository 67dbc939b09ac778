#pragma once
// The window every desktop test draws into: hidden, offscreen, without vsync.
#include <cstdlib>

#include "engine/desktop/desktop_host.h"

namespace engine::test {

inline bool OpenHiddenDesktop(DesktopHost& desktop, int width, int height) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  DesktopOptions o;
  o.width = width;
  o.height = height;
  o.hidden = true;
  o.vsync = false;
  return desktop.Open(o);
}

}  // namespace engine::test
