#pragma once
// The sea jigsaw's manager: pairs each piece with its place marker and ends the lesson once
// every piece lies in its place.
#include <vector>

#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "frameworks/lesson_hooks/lesson_hooks.h"
#include "frameworks/tasks/task_parent.h"
#include "games/tasks/sea_jigsaw/puzzle_cell_controller.h"

namespace games::tasks::sea_jigsaw {

class SeaPuzzleManager : public frameworks::tasks::TaskParent, public frameworks::lesson_hooks::ILessonStatsObservable {
  KL_COMPONENT(SeaPuzzleManager, frameworks::tasks::TaskParent)

 public:
  static constexpr float kPlaceDistance = 0.5f;  // a release nearer than this places the piece

  static engine::Ref<SeaPuzzleManager> Instance;  // the manager that woke last

  engine::Ref<engine::Transform> puzzleCellHolder;  // the pieces
  engine::Ref<engine::Transform> correctPosHolder;  // child i is the place of piece i
  std::vector<engine::Ref<PuzzleCellController>> cells;

  void Awake() override;
  void OnApplicationPause(bool paused) override;

  // The dragged piece let go: into its place when near enough, else back home.
  void CheckPos(PuzzleCellController* cell);
  bool CheckAnswer() const;

  void RegisterLessonStart() override;
  void RegisterLessonEnd() override;
  int MaxScore() const override { return 1; }
  void SetMaxScore(int) override {}
  void RegisterAnswer(bool isAnswerRight) override;

  static void Reflect(engine::Reflector<SeaPuzzleManager>& r);

 private:
  bool done_ = false;
};

}  // namespace games::tasks::sea_jigsaw
