#pragma once
// A cover of the shell game: it may hide an object, lifts to show it and is swapped with others.
#include <optional>

#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/events/mouse_messages.h"
#include "engine/physics/collider_2d.h"
#include "frameworks/utility/animate.h"

namespace games::tasks {

class TaskConfuse;

class ConfuseItem : public engine::Behaviour, public engine::IMouseMessages {
  KL_COMPONENT(ConfuseItem, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> Object;  // hidden under the cover; none: an empty cover
  engine::Vector3 LookMove{0, 1.5f, 0};
  bool Selected = false;  // its object was found in this level
  bool Looked = false;    // lifted right now
  std::optional<frameworks::utility::Animate> Anim;

  void Awake() override;
  void OnMouseDown() override;
  // true: the object rides with the cover; false: it stays where it is.
  void Parented(bool attach);
  void Enable(bool on);

  static void Reflect(engine::Reflector<ConfuseItem>& r);

 private:
  engine::Ref<TaskConfuse> _taskConfuse;
  engine::Ref<engine::Collider2D> _collider;
};

}  // namespace games::tasks
