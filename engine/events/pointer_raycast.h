#pragma once
// What lies under a screen point for pointer events: UI graphics first (they block the scene),
// then 2D colliders, then 3D colliders, seen through the main camera.
#include "engine/core/math.h"

namespace engine {

class Camera;
class Collider;
class Collider2D;
class GameObject;
class Graphic;

enum class PointerHitKind { None, Ui, Collider2D, Collider3D };

struct PointerHit {
  PointerHitKind kind = PointerHitKind::None;
  GameObject* object = nullptr;  // the graphic's or the collider's object; handle-guard: a hit, for the caller's call
  Graphic* graphic = nullptr;  // handle-guard: a hit, for the caller's call
  Collider2D* collider2D = nullptr;  // handle-guard: a hit, for the caller's call
  Collider* collider3D = nullptr;  // handle-guard: a hit, for the caller's call
};

class PointerRaycast {
 public:
  static PointerHit Raycast(Vector2 screenPoint);
  // Colliders only. Topmost 2D collider: its object's SpriteRenderer sorting layer value, then
  // order (objects without one count as Default/0), then the nearest to the camera. A 2D hit
  // beats any 3D hit; among 3D colliders the nearest along the camera ray wins.
  static PointerHit RaycastScene(Vector2 screenPoint, const Camera* camera);
};

}  // namespace engine
