#pragma once
// Sequence moves: each level's numbered spots are laid out afresh at every start; the child taps
// them in order and the character hops from spot to spot. Each finished level scores; after the
// last the run is posted and the repeat panel shows.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "frameworks/lesson_hooks/lesson_hooks.h"
#include "frameworks/sequencers/i_task.h"
#include "frameworks/tasks/random_holder.h"
#include "games/scene/sequence_move/sequence_move_level.h"

namespace games::scene::sequence_move {

class SequenceMoveGameController : public engine::Behaviour,
                                   public frameworks::sequencers::ITask,
                                   public frameworks::lesson_hooks::ILessonStatsObservable {
  KL_COMPONENT(SequenceMoveGameController, engine::Behaviour)

 public:
  // The controller that woke last (an older one is destroyed); reads as gone once it is.
  static engine::Ref<SequenceMoveGameController> Instance;

  engine::Ref<engine::GameObject> RepeatParent;
  std::vector<SequenceMoveConstructorScript> SequenceMoveGames;
  engine::Ref<engine::GameObject> background;
  engine::Ref<engine::GameObject> introParent;
  frameworks::tasks::RandomHolder RandomHolder;  // by default one SequenceMoveRandom
  int currentLevel = -1;

  SequenceMoveGameController();
  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  void StartGame();
  void RepeatGame();
  void Init();
  void InitializeGame();
  void NextLevel();
  SequenceMoveConstructorScript* GetCurrentLevel();
  engine::GameObject* CreateInstance(const engine::GameObject* ob);
  bool CheckTaskComplete() override { return currentLevel == static_cast<int>(SequenceMoveGames.size()); }
  void TaskCompleted();

  void RegisterLessonStart() override { frameworks::lesson_hooks::StandardLessonHooks::RegisterLessonStart(); }
  void RegisterLessonEnd() override { frameworks::lesson_hooks::StandardLessonHooks::RegisterLessonEnd(); }
  int MaxScore() const override { return 1; }
  void SetMaxScore(int) override {}
  void RegisterAnswer(bool isAnswerRight) override { frameworks::lesson_hooks::StandardLessonHooks::RegisterAnswer(isAnswerRight); }

  static void Reflect(engine::Reflector<SequenceMoveGameController>& r);
};

}  // namespace games::scene::sequence_move
