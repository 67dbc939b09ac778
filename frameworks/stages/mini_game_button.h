#pragma once
// A tappable answer button of a stage game (an object with a 2D collider): each press toggles it
// between unmarked and marked; the stage games define what marking means.
#include <vector>

#include "engine/content/assets.h"
#include "engine/events/mouse_messages.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"

namespace frameworks::stages {

class MiniGameButton : public engine::Behaviour, public engine::IMouseMessages {
  KL_COMPONENT(MiniGameButton, engine::Behaviour)

 public:
  int buttonValue = 0;
  engine::Ref<engine::Sprite> buttonValueSprite;

  virtual void MarkButton() = 0;
  virtual void UnMarkButton() = 0;
  virtual void SetPlayerAnswer() = 0;
  virtual void UnSetPlayerAnswer() = 0;
  virtual void TapCountSet(int count) { tapCount = count; }
  int TapCount() const { return tapCount; }

  void OnMouseDown() override;

  static void Reflect(engine::Reflector<MiniGameButton>& r);

 protected:
  int tapCount = 0;
};

// A group of answer buttons; an empty list is filled with the active buttons below it on wake.
class MiniGameButtonController : public engine::Behaviour {
  KL_COMPONENT(MiniGameButtonController, engine::Behaviour)

 public:
  std::vector<engine::Ref<MiniGameButton>> MiniGameButtons;

  void Awake() override;
  void UnMarkButtons();

  static void Reflect(engine::Reflector<MiniGameButtonController>& r);
};

}  // namespace frameworks::stages
