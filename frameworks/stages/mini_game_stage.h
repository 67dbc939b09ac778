#pragma once
// One stage of a stage-sequence mini-game: the unit the runner shows, waits for and hides. It
// owns its start and end animations, asks for the shared Check and Continue buttons, opens the
// input gate once its start animations have finished, and carries its result.
#include <vector>

#include "engine/async/task.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "frameworks/stages/awaitable_animation.h"

namespace frameworks::stages {

class MiniGameStage : public engine::Behaviour {
  KL_COMPONENT(MiniGameStage, engine::Behaviour)

 public:
  // The stage whose object became active last; never cleared, so test it before use.
  static engine::Ref<MiniGameStage>& Current();

  bool hasScorePoint = false;
  bool checkButtonRequired = false;
  bool continueButtonRequired = false;

  // Input handlers act only once this is true.
  bool startAnimationsEnded() const { return startAnimationsEnded_; }
  bool stageCompleted() const { return stageCompleted_; }
  bool stageResult() const { return stageResult_; }

  void OnEnable() override;

  // Plays the start animations (on and below, inactive included) and shows the required buttons.
  virtual void BeginStartAnimation();
  // The shared Check button's press; stages that ask for the button override it.
  virtual void CheckStage() {}
  // Plays the end animations and hides the required buttons.
  virtual void BeginEndAnimation();

  engine::Task<void> WaitForStartAnimationsComplete();
  // Tests once per frame; the result is the one that stands when the stage is first seen completed.
  engine::Task<bool> WaitForStageComplete();
  engine::Task<void> WaitForEndAnimationsComplete();

  // Ends the stage without a point.
  void SkipStage();

  static void Reflect(engine::Reflector<MiniGameStage>& r);

 protected:
  // Ends the stage; a stage without a score point always ends with the result false.
  void OnStageCompleted(bool scoredPoint);

 private:
  bool startAnimationsEnded_ = false;
  bool stageCompleted_ = false;
  bool stageResult_ = false;
  std::vector<engine::InterfaceRef<IStartAnimation>> startAnimations;
  std::vector<engine::InterfaceRef<IEndAnimation>> endAnimations;
};

}  // namespace frameworks::stages
