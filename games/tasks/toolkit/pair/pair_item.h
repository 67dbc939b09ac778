#pragma once
// A picture of a pair-matching level: tapped first it pulses and waits for its partner.
#include <optional>

#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/events/mouse_messages.h"
#include "frameworks/utility/animate.h"

namespace games::tasks {

class TaskPair;

class PairItem : public engine::Behaviour, public engine::IMouseMessages {
  KL_COMPONENT(PairItem, engine::Behaviour)

 public:
  engine::Ref<PairItem> PairingWith;  // none: a distractor
  bool Outro = true;
  bool Colorize = false;
  engine::Color ChangeColor = engine::Color::white();
  bool Paired = false;

  void Awake() override;
  void OnMouseDown() override;
  void Pulsing(bool on);
  void Out();
  bool pulsing() const { return pulsing_; }

  static void Reflect(engine::Reflector<PairItem>& r);

 private:
  engine::Ref<TaskPair> _taskPair;
  std::optional<frameworks::utility::Animate> _anim;
  bool pulsing_ = false;
  bool everPulsed_ = false;
  int pulseSerial_ = 0;  // a pulse loop runs while its serial is the current one
};

}  // namespace games::tasks
