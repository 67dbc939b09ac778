#pragma once
// Scripted pointer input for tests: taps and drags fed through engine::InputFeed so the event
// system sees them as a player's finger would, one host.Step() between changes. Screen points
// are pixels with the origin bottom-left.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/rect_transform.h"
#include "engine/host/headless_host.h"
#include "engine/input/input_feed.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"

namespace kl::test {

// Where a world point lies on the screen, seen through the main camera.
inline engine::Vector2 ScreenPointOf(engine::Vector3 world) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) {
    ADD_FAILURE() << "no main camera to see the world through";
    return {0, 0};
  }
  engine::Vector3 p = camera->WorldToScreenPoint(world);
  return {p.x, p.y};
}

// Where a world object lies on the screen (its position), seen through the main camera.
inline engine::Vector2 ScreenPointOfWorld(const engine::GameObject* object) {
  if (!object) {
    ADD_FAILURE() << "no object to point at";
    return {0, 0};
  }
  return ScreenPointOf(object->transform()->position());
}

// The centre of a UI rectangle on the screen. Screen-space canvases use screen pixels as world
// units; a world-space canvas is seen through the main camera.
inline engine::Vector2 ScreenPointOfRect(const engine::GameObject* object) {
  auto* rt = object ? dynamic_cast<engine::RectTransform*>(object->transform()) : nullptr;
  if (!rt) {
    ADD_FAILURE() << "no RectTransform to point at";
    return {0, 0};
  }
  engine::Vector3 corners[4];
  rt->GetWorldCorners(corners);
  engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
  engine::Canvas* canvas = object->GetComponentInParent<engine::Canvas>(true);
  if (canvas) canvas = canvas->rootCanvas();
  if (canvas && canvas->renderMode == engine::RenderMode::WorldSpace) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
      ADD_FAILURE() << "no main camera to see the world-space canvas through";
      return {0, 0};
    }
    engine::Vector3 p = camera->WorldToScreenPoint(centre);
    return {p.x, p.y};
  }
  return {centre.x, centre.y};
}

// Moves the pointer there (a frame to hover), presses (a frame), releases (a frame); `frame`
// runs one frame of whichever host the test drives.
template <class Frame>
void TapAtWith(Frame&& frame, engine::Vector2 screenPoint) {
  engine::InputFeed::SetPointerPosition(screenPoint);
  frame();
  engine::InputFeed::SetPointerButton(0, true);
  frame();
  engine::InputFeed::SetPointerButton(0, false);
  frame();
}

inline void TapAt(engine::HeadlessHost& host, engine::Vector2 screenPoint) {
  TapAtWith([&host] { host.Step(); }, screenPoint);
}

inline void TapRect(engine::HeadlessHost& host, const engine::GameObject* rectTransformObject) {
  TapAt(host, ScreenPointOfRect(rectTransformObject));
}

inline void TapWorld(engine::HeadlessHost& host, const engine::GameObject* worldObject) {
  TapAt(host, ScreenPointOfWorld(worldObject));
}

// Presses at `from`, moves to `to` in `steps` frames, releases there.
template <class Frame>
void DragAtWith(Frame&& frame, engine::Vector2 from, engine::Vector2 to, int steps = 8) {
  steps = std::max(steps, 1);
  engine::InputFeed::SetPointerPosition(from);
  frame();
  engine::InputFeed::SetPointerButton(0, true);
  frame();
  for (int i = 1; i <= steps; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(steps);
    engine::InputFeed::SetPointerPosition({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    frame();
  }
  engine::InputFeed::SetPointerButton(0, false);
  frame();
}

inline void DragAt(engine::HeadlessHost& host, engine::Vector2 from, engine::Vector2 to, int steps = 8) {
  DragAtWith([&host] { host.Step(); }, from, to, steps);
}

// Drags a world object onto another, both seen through the main camera. The target's point is
// taken before the press, so it does not follow anything the drag moves.
inline void DragWorld(engine::HeadlessHost& host, const engine::GameObject* fromObject,
                      const engine::GameObject* toObject, int steps = 8) {
  engine::Vector2 from = ScreenPointOfWorld(fromObject);
  engine::Vector2 to = ScreenPointOfWorld(toObject);
  DragAt(host, from, to, steps);
}

}  // namespace kl::test
