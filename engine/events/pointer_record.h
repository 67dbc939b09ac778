#pragma once
// What the event system keeps about each pointer (the mouse, every finger) for the frame: where
// it is and what lies under it, with the raycaster kind that found it. Rebuilt every frame.
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/events/pointer_raycast.h"

namespace engine {

class EventSystem;

// The kinds of raycaster a hit can come from. Stateless: one shared instance of each.
class BaseRaycaster {
 public:
  virtual ~BaseRaycaster() = default;
  // The raycaster that reports hits of this kind, or none.
  static const BaseRaycaster* For(PointerHitKind kind);
};
class GraphicRaycaster : public BaseRaycaster {};  // UI canvases
class PhysicsRaycaster : public BaseRaycaster {};  // 3D colliders
class Physics2DRaycaster : public PhysicsRaycaster {};  // 2D colliders

struct RaycastResult {
  Ref<GameObject> gameObject;
  const BaseRaycaster* module = nullptr;  // handle-guard: a shared static raycaster, not an engine object
  bool isValid() const { return module && gameObject.get(); }
};

struct PointerRecord {
  static constexpr int kMouseId = -1;
  int pointerId = kMouseId;
  Vector2 position{0, 0};
  RaycastResult pointerCurrentRaycast;
  EventSystem* eventSystem = nullptr;  // handle-guard: the process-wide event system, never destroyed
};

}  // namespace engine
