#pragma once
// A sprite that follows the finger and locks onto its place when let go close enough to it; in
// button mode a press only shrinks it a little.
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/events/mouse_messages.h"
#include "engine/render/sprite_renderer.h"

namespace games::blocks {

class Dragable : public engine::Behaviour, public engine::IMouseMessages {
  KL_COMPONENT(Dragable, engine::Behaviour)

 public:
  engine::Ref<engine::Transform> place;  // where it belongs
  float eps = 0.9f;                      // snap tolerance on each axis
  bool isButton = false;
  bool blocked = false;  // snapped and locked
  bool earned = false;   // lies on its place
  engine::Ref<engine::SpriteRenderer> sprite;
  engine::Vector3 screenPoint{0, 0, 0};
  engine::Vector3 offset{0, 0, 0};
  engine::Vector3 startPosition{0, 0, 0};
  float deltaX = 0, deltaY = 0;

  void Awake() override;
  void Start() override;
  void OnMouseDown() override;
  void OnMouseDrag() override;
  void OnMouseUp() override;

  static void Reflect(engine::Reflector<Dragable>& r);

 private:
  // The pointer in the world at the press's depth; false without a main camera.
  bool PointerWorld(engine::Vector3& out) const;
  bool raised_ = false;  // the press lifted the sprite by one
};

}  // namespace games::blocks
