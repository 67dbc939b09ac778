/*
 * Shows and hides the shared Check and Continue buttons and passes their presses to the stage that
 * is current at that moment. Awake registers the instance and takes the parts from the same
 * object; ShowAsync and HideAsync skip a part that is missing. Start attaches the press listener
 * and switches the object off. The counter visibilityTurn_ settles shows and hides that overlap.
 */
#include "frameworks/stages/mini_game_stage_buttons.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "frameworks/stages/mini_game_stage.h"

namespace frameworks::stages {

KL_REGISTER(MiniGameCheckButton)
KL_REGISTER(MiniGameContinueButton)

namespace {
const bool kResetHook = [] {
  engine::Runtime::AddResetHook([] {
    MiniGameCheckButton::Instance() = nullptr;
    MiniGameContinueButton::Instance() = nullptr;
  });
  return true;
}();
}  // namespace

void StageButtonBase::TakeParts() {
  button = GetComponent<engine::Button>();
  startAnimation = GetComponent<IStartAnimation>();
  endAnimation = GetComponent<IEndAnimation>();
}

void StageButtonBase::Start() {
  if (engine::Button* b = button.get()) {
    engine::Ref<StageButtonBase> self(this);
    b->onClick.AddListener([self] {
      if (self) self->OnPressed();
    });
  } else {
    engine::Log::Error("Stage button \"" + name() + "\" has no UI button");
  }
  gameObject()->SetActive(false);
}

engine::Task<void> StageButtonBase::ShowAsync() {
  engine::Ref<StageButtonBase> self(this);
  // Outdates a hide that is still waiting for its end animation.
  ++visibilityTurn_;
  gameObject()->SetActive(true);
  // Presses stay blocked until the start animation ends; without one they are let through at once.
  if (engine::Button* b = button.get()) b->setInteractable(false);
  if (IStartAnimation* a = startAnimation.get()) {
    a->PlayAnimation();
    co_await IAwaitableAnimationExtensions::AnimationEndTask(startAnimation);
  }
  if (!self) co_return;
  if (engine::Button* b = button.get()) b->setInteractable(true);
}

engine::Task<void> StageButtonBase::HideAsync() {
  engine::Ref<StageButtonBase> self(this);
  // Remembers its own number: if this hide takes 2 and a show then takes 3, the test at the end
  // fails and the object stays active.
  const unsigned turn = ++visibilityTurn_;
  if (engine::Button* b = button.get()) b->setInteractable(false);
  if (IEndAnimation* a = endAnimation.get()) {
    a->PlayAnimation();
    co_await IAwaitableAnimationExtensions::AnimationEndTask(endAnimation);
  }
  // Faded out, the button would still lie over the next stage and take its taps. A show that
  // came while the end animation ran keeps it.
  if (self && visibilityTurn_ == turn) gameObject()->SetActive(false);
}

engine::Ref<MiniGameCheckButton>& MiniGameCheckButton::Instance() {
  static engine::Ref<MiniGameCheckButton> instance;
  return instance;
}

void MiniGameCheckButton::Awake() {
  Instance() = this;
  TakeParts();
}

void MiniGameCheckButton::OnPressed() {
  // The press does nothing when the stage enabled last has been destroyed.
  if (MiniGameStage* stage = MiniGameStage::Current().get()) stage->CheckStage();
}

engine::Ref<MiniGameContinueButton>& MiniGameContinueButton::Instance() {
  static engine::Ref<MiniGameContinueButton> instance;
  return instance;
}

void MiniGameContinueButton::Awake() {
  Instance() = this;
  TakeParts();
}

void MiniGameContinueButton::OnPressed() {
  if (MiniGameStage* stage = MiniGameStage::Current().get()) stage->SkipStage();
}

}  // namespace frameworks::stages
