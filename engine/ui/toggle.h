#pragma once
// An on/off control, optionally one of a group where at most one is on.
#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable {
  KL_COMPONENT(Toggle, Selectable)

 public:
  Event<bool> onValueChanged;
  Ref<Graphic> graphic;  // the checkmark, shown while on
  Ref<ToggleGroup> group;

  bool isOn() const { return isOn_; }
  void setIsOn(bool v) { Set(v, true); }
  void SetIsOnWithoutNotify(bool v) { Set(v, false); }

  void OnPointerClick();
  void OnEnable() override;

  static void Reflect(Reflector<Toggle>& r);

 private:
  void Set(bool v, bool notify);
  bool isOn_ = true;
};

class ToggleGroup : public Behaviour {
  KL_COMPONENT(ToggleGroup, Behaviour)

 public:
  bool allowSwitchOff = false;
  // Turns every other toggle of this group off.
  void NotifyToggleOn(Toggle* on, bool notify);
  std::vector<Toggle*> Members() const;

  static void Reflect(Reflector<ToggleGroup>& r);
};

}  // namespace engine
