#pragma once
// A plus or minus button of a clock task's display: changes the hours or the minutes by Add.
#include <optional>

#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/events/mouse_messages.h"
#include "frameworks/utility/animate.h"

namespace games::tasks::clock {

enum class ChangeType { Hours = 0, Minutes = 1 };

class ClockChange : public engine::Behaviour, public engine::IMouseMessages {
  KL_COMPONENT(ClockChange, engine::Behaviour)

 public:
  ChangeType Change = ChangeType::Hours;
  int Add = 1;

  void Awake() override;
  void OnMouseDown() override;
  void OnMouseUp() override;

  static void Reflect(engine::Reflector<ClockChange>& r);

 private:
  std::optional<frameworks::utility::Animate> _anim;
};

}  // namespace games::tasks::clock
