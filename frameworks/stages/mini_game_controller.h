#pragma once
// The root of a stage-sequence mini-game template: plays the intro, every stage in order and the
// outro, and records the lesson statistics along the way (start when the intro closes, a point
// per stage won, duration and post after the last stage).
#include <vector>

#include "engine/async/task.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "frameworks/stages/mini_game_intro.h"
#include "frameworks/stages/mini_game_outro.h"

namespace frameworks::stages {

class MiniGameController : public engine::Behaviour {
  KL_COMPONENT(MiniGameController, engine::Behaviour)

 public:
  float transitionDelay = 0.3f;  // wall-clock seconds before each stage
  // Shown only while the stages run (set in content).
  std::vector<engine::Ref<engine::GameObject>> miniGameElements;

  void Awake() override;
  void Start() override;

  const std::vector<engine::Ref<MiniGameStage>>& miniGameStages() const { return miniGameStages_; }
  MiniGameIntro* intro() const { return intro_.get(); }
  MiniGameOutro* outro() const { return outro_.get(); }
  // The run has reached the outro.
  bool runFinished() const { return runFinished_; }

  static void Reflect(engine::Reflector<MiniGameController>& r);

 private:
  engine::Task<void> Run();
  engine::Task<void> PlayStage(engine::Ref<MiniGameStage> stage);
  void SetElementsActive(bool active);

  engine::Ref<MiniGameIntro> intro_;
  engine::Ref<MiniGameOutro> outro_;
  std::vector<engine::Ref<MiniGameStage>> miniGameStages_;
  bool stagesFound_ = false;
  bool runFinished_ = false;
};

}  // namespace frameworks::stages
