#pragma once
// The generic one-tap stage: a tap on any SingleClickElement ends it with the result
// hasScorePoint, once the stage's start animations have finished.
#include "engine/events/mouse_messages.h"
#include "frameworks/stages/mini_game_stage.h"

namespace frameworks::stages {

class MiniGameSingleClick : public MiniGameStage {
  KL_COMPONENT(MiniGameSingleClick, MiniGameStage)

 public:
  void OnBlockClicked() { OnStageCompleted(true); }
  static void Reflect(engine::Reflector<MiniGameSingleClick>&) {}
};

// A tap target (on an object with a 2D collider).
class SingleClickElement : public engine::Behaviour, public engine::IMouseMessages {
  KL_COMPONENT(SingleClickElement, engine::Behaviour)

 public:
  void OnMouseDown() override;
  static void Reflect(engine::Reflector<SingleClickElement>&) {}
};

}  // namespace frameworks::stages
