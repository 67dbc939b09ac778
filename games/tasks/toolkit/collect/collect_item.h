#pragma once
// One tappable object of a tap-to-collect level: a tap selects or deselects it.
#include <optional>

#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/events/mouse_messages.h"
#include "frameworks/utility/animate.h"

namespace games::tasks {

class CollectItem : public engine::Behaviour, public engine::IMouseMessages {
  KL_COMPONENT(CollectItem, engine::Behaviour)

 public:
  bool Required = false;
  bool Scaling = true;
  engine::Ref<engine::GameObject> Activate;  // mark shown while selected
  bool Success = false;                      // selected now

  void Awake() override;
  void OnMouseDown() override;
  void Selected(bool val);

  static void Reflect(engine::Reflector<CollectItem>& r);

 private:
  std::optional<frameworks::utility::Animate> _anim;
};

}  // namespace games::tasks
