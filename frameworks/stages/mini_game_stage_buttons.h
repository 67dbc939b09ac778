#pragma once
// The shared Check and Continue buttons of a stage-sequence mini-game. Each registers when its
// object wakes, hides itself on its first frame, and is shown and hidden by the stages that ask
// for it. Check hands the press to the current stage's own check; Continue ends the stage unscored.
#include "engine/async/task.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "frameworks/stages/awaitable_animation.h"

namespace frameworks::stages {

class StageButtonBase : public engine::Behaviour {
  KL_COMPONENT(StageButtonBase, engine::Behaviour)

 public:
  void Start() override;
  // Activates the object, plays the start animation, and lets presses through once it ends.
  engine::Task<void> ShowAsync();
  // Blocks presses, plays the end animation, then deactivates the object unless it was shown
  // again meanwhile.
  engine::Task<void> HideAsync();
  static void Reflect(engine::Reflector<StageButtonBase>&) {}

 protected:
  void TakeParts();
  virtual void OnPressed() {}

 private:
  engine::Ref<engine::Button> button;
  engine::InterfaceRef<IStartAnimation> startAnimation;
  engine::InterfaceRef<IEndAnimation> endAnimation;
  unsigned visibilityTurn_ = 0;  // each show or hide takes a turn; only the latest hide deactivates
};

class MiniGameCheckButton : public StageButtonBase {
  KL_COMPONENT(MiniGameCheckButton, StageButtonBase)

 public:
  static engine::Ref<MiniGameCheckButton>& Instance();
  void Awake() override;
  static void Reflect(engine::Reflector<MiniGameCheckButton>&) {}

 protected:
  void OnPressed() override;
};

class MiniGameContinueButton : public StageButtonBase {
  KL_COMPONENT(MiniGameContinueButton, StageButtonBase)

 public:
  static engine::Ref<MiniGameContinueButton>& Instance();
  void Awake() override;
  static void Reflect(engine::Reflector<MiniGameContinueButton>&) {}

 protected:
  void OnPressed() override;
};

}  // namespace frameworks::stages
