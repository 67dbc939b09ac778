#pragma once
// A tap callback on a 2D piece: a press on the object's 2D collider calls the stored action.
#include <functional>

#include "engine/core/component.h"
#include "engine/events/mouse_messages.h"
#include "engine/physics/collider_2d.h"

namespace frameworks::utility {

class Clickable : public engine::Component, public engine::IMouseMessages {
  KL_COMPONENT(Clickable, engine::Component)

 public:
  std::function<void()> callback;

  void SetCallback(std::function<void()> action) { callback = std::move(action); }
  engine::Collider2D* Collider2D() const;
  void DisableClick();
  void EnableClick();

  void OnEnable() override;
  void OnMouseDown() override;

  static void Reflect(engine::Reflector<Clickable>& /*r*/) {}
};

}  // namespace frameworks::utility
