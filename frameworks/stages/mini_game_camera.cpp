/*
 * Registers the camera component and its camera on wake, and measures the world rectangle in view
 * when asked. The four edge methods go through bounds(), which measures again only when the cached
 * rectangle has no size or the transform has changed. Current() and Camera() are statics shared by
 * the whole program, emptied by a runtime reset hook.
 */
#include "frameworks/stages/mini_game_camera.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"

namespace frameworks::stages {

KL_REGISTER(MiniGameCamera)

namespace {
const bool kResetHook = [] {
  engine::Runtime::AddResetHook([] {
    MiniGameCamera::Current() = nullptr;
    MiniGameCamera::Camera() = nullptr;
  });
  return true;
}();
}  // namespace

engine::Ref<MiniGameCamera>& MiniGameCamera::Current() {
  static engine::Ref<MiniGameCamera> current;
  return current;
}

engine::Ref<engine::Camera>& MiniGameCamera::Camera() {
  static engine::Ref<engine::Camera> camera;
  return camera;
}

void MiniGameCamera::Awake() {
  Current() = this;
  Camera() = GetComponent<engine::Camera>();
  if (!Camera()) engine::Log::Error("MiniGameCamera on \"" + name() + "\" has no camera");
}

engine::Vector3 MiniGameCamera::position() const { return transform()->position(); }

void MiniGameCamera::CalculateBounds() {
  const engine::Vector3 size = bounds_.size();
  // A zero size means not measured yet; clearing hasChanged below is what lets later calls stop
  // here.
  if (!transform()->hasChanged && size.x != 0 && size.y != 0) return;
  auto* camera = GetComponent<engine::Camera>();
  if (!camera) return;
  const engine::Vector3 a = camera->ViewportToWorldPoint({0, 0, 0});
  const engine::Vector3 b = camera->ViewportToWorldPoint({1, 1, 1});
  // Opposite view corners (-8, -4.5) and (8, 4.5) give centre (0, 0) and size (16, 9), so
  // upperBound() has y 4.5.
  bounds_ = engine::Bounds({(a.x + b.x) / 2, (a.y + b.y) / 2, 0}, {b.x - a.x, b.y - a.y, 0});
  transform()->hasChanged = false;
  ++computations_;
}

const engine::Bounds& MiniGameCamera::bounds() {
  CalculateBounds();
  return bounds_;
}

engine::Vector3 MiniGameCamera::upperBound() { return {0, bounds().max().y, 0}; }
engine::Vector3 MiniGameCamera::lowerBound() { return {0, bounds().min().y, 0}; }
engine::Vector3 MiniGameCamera::rightBound() { return {bounds().max().x, 0, 0}; }
engine::Vector3 MiniGameCamera::leftBound() { return {bounds().min().x, 0, 0}; }

}  // namespace frameworks::stages
