/*
 * Carries one stage from its start animations to its result. BeginStartAnimation and
 * BeginEndAnimation collect the animations afresh, play them and launch the shared buttons; the
 * matching wait methods await what was collected, so each Begin has to come before its wait.
 * Completion is a pair of flags, set by SkipStage or OnStageCompleted and polled by
 * WaitForStageComplete. Enabling a stage makes it Current(), which is how the shared buttons find
 * it.
 */
#include "frameworks/stages/mini_game_stage.h"

#include <stdexcept>

#include "engine/async/awaitables.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "frameworks/stages/mini_game_stage_buttons.h"

namespace frameworks::stages {

KL_REGISTER(MiniGameStage)

namespace {
// Empties the static reference on a runtime reset, since it otherwise lasts as long as the
// program.
const bool kResetHook = [] {
  engine::Runtime::AddResetHook([] { MiniGameStage::Current() = nullptr; });
  return true;
}();

template <class Button>
Button& Required(const char* what) {
  // The exception leaves through the Begin call that asked, so the controller's run stops at a
  // stage whose button is missing.
  Button* b = Button::Instance().get();
  if (!b) throw std::runtime_error(std::string("The stage needs the shared ") + what + " button, and none is registered");
  return *b;
}
}  // namespace

engine::Ref<MiniGameStage>& MiniGameStage::Current() {
  static engine::Ref<MiniGameStage> current;
  return current;
}

void MiniGameStage::OnEnable() { Current() = this; }

void MiniGameStage::BeginStartAnimation() {
  // Closes the input gate again on a replay, until WaitForStartAnimationsComplete reopens it.
  startAnimationsEnded_ = false;
  startAnimations = engine::InterfaceRefs(gameObject()->GetComponentsInChildren<IStartAnimation>(true));
  IAwaitableAnimationExtensions::PlayAll(startAnimations);
  if (checkButtonRequired) Required<MiniGameCheckButton>("Check").ShowAsync().Forget();
  if (continueButtonRequired) Required<MiniGameContinueButton>("Continue").ShowAsync().Forget();
}

engine::Task<void> MiniGameStage::WaitForStartAnimationsComplete() {
  engine::Ref<MiniGameStage> self(this);
  co_await IAwaitableAnimationExtensions::AllEnded(startAnimations);
  if (self) startAnimationsEnded_ = true;
}

engine::Task<bool> MiniGameStage::WaitForStageComplete() {
  engine::Ref<MiniGameStage> self(this);
  // A destroyed stage also ends the wait, which could otherwise never finish; self is tested first
  // so the flag is not read through a dead reference.
  auto completed = [&self] { return !self || self->stageCompleted_; };
  co_await engine::WaitUntil(completed);
  if (!self) throw std::runtime_error("The stage was destroyed before it completed");
  co_return stageResult_;
}

void MiniGameStage::BeginEndAnimation() {
  endAnimations = engine::InterfaceRefs(gameObject()->GetComponentsInChildren<IEndAnimation>(true));
  IAwaitableAnimationExtensions::PlayAll(endAnimations);
  if (checkButtonRequired) Required<MiniGameCheckButton>("Check").HideAsync().Forget();
  if (continueButtonRequired) Required<MiniGameContinueButton>("Continue").HideAsync().Forget();
}

engine::Task<void> MiniGameStage::WaitForEndAnimationsComplete() {
  co_await IAwaitableAnimationExtensions::AllEnded(endAnimations);
}

void MiniGameStage::SkipStage() {
  stageCompleted_ = true;
  stageResult_ = false;
}

void MiniGameStage::OnStageCompleted(bool scoredPoint) {
  stageCompleted_ = true;
  stageResult_ = scoredPoint && hasScorePoint;
}

void MiniGameStage::Reflect(engine::Reflector<MiniGameStage>& r) {
  r.Field("hasScorePoint", &MiniGameStage::hasScorePoint)
      .Field("checkButtonRequired", &MiniGameStage::checkButtonRequired)
      .Field("continueButtonRequired", &MiniGameStage::continueButtonRequired);
}

}  // namespace frameworks::stages
