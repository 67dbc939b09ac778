#pragma once
// The collectables maze of the game queue: the player piece takes every collectable, then the
// exit zone appears and reaching it hands over to the queue.
#include <string>

#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "frameworks/sequencers/i_task.h"

namespace games::tasks::maze {

class MazeGameController : public engine::Behaviour, public frameworks::sequencers::ITask {
  KL_COMPONENT(MazeGameController, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> CollectablesParentObject;
  engine::Ref<engine::GameObject> ExitZone;
  engine::Ref<engine::Text> DescriptionTextComponent;
  engine::Ref<engine::Text> ScoreText;
  std::string DescriptionText;  // empty: the component keeps its own (localized) text
  engine::Ref<engine::GameObject> UIElements;
  int score = 0;
  int maxScore = 0;

  void Start() override;
  void IncrementScore();
  void UpdateScoreText();
  bool CheckTaskComplete() override { return score >= maxScore; }
  engine::GameObject* GetExitZone() const { return ExitZone.get(); }
  void TaskCompleted();

  static void Reflect(engine::Reflector<MazeGameController>& r);
};

}  // namespace games::tasks::maze
