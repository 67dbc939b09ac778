#pragma once
// Switches colliders (and the sprites on their objects) off for a while, so a level cannot be
// tapped before it is ready. A time of 0 keeps them off.
#include <vector>

#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/physics/colliders_2d.h"
#include "engine/render/sprite_renderer.h"

namespace games::tasks::additional {

class DisableForTime : public engine::Behaviour {
  KL_COMPONENT(DisableForTime, engine::Behaviour)

 public:
  bool doOnEnable = true;
  std::vector<engine::Ref<engine::Collider2D>> objects;
  float disableTime = 1;
  std::vector<engine::Ref<engine::SpriteRenderer>> _sprites;  // per collider; none where absent

  void Awake() override;
  void OnEnable() override;
  void Do();

  static void Reflect(engine::Reflector<DisableForTime>& r);

 private:
  void Switch(bool on);
};

}  // namespace games::tasks::additional
