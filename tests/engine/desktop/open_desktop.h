#pragma once
// The window every desktop test draws into: hidden, offscreen, without vsync.
#include <cstdlib>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/desktop/desktop_host.h"
#include "engine/render/camera.h"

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

// The scene's main camera, looking along z from `at`.
inline Camera* MainCamera(Vector3 at) {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->setTag("MainCamera");
  cam->transform()->setPosition(at);
  return cam->AddComponent<Camera>();
}

}  // namespace engine::test
