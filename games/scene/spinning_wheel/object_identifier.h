#pragma once
// An object on the wheel's rim: its position number, its right option, and the picture (its
// first child) that the right option puts on it. Touching the pointer makes it the current one.
#include "engine/content/assets.h"
#include "engine/core/component.h"
#include "engine/physics/collision_listener_2d.h"

namespace games::scene::spinning_wheel {

class ObjectIdentifier : public engine::Behaviour, public engine::ICollisionListener2D {
  KL_COMPONENT(ObjectIdentifier, engine::Behaviour)

 public:
  int _correctMatch = 1;  // the right option's number, from 1
  int _position = 0;

  int GetCorrectMatch() const { return _correctMatch; }
  int GetPosition() const { return _position; }
  void SetCurrentObjectOption(const engine::Ref<engine::Sprite>& optionSprite);

  void OnTriggerEnter2D(engine::Collider2D* other) override;

  static void Reflect(engine::Reflector<ObjectIdentifier>& r);
};

}  // namespace games::scene::spinning_wheel
