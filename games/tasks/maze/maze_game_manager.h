#pragma once
// The path maze: from the bee's cell the path cells in a straight line are revealed ring by ring;
// a tap flies the bee there, a coin under its landing cell goes to the row at the top, the fifth
// coin opens the exit, and landing on a final cell ends the lesson.
#include <vector>

#include "engine/async/task.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "frameworks/lesson_hooks/lesson_hooks.h"
#include "frameworks/tasks/task_parent.h"
#include "games/tasks/maze/path_point_controller.h"

namespace games::tasks::maze {

class MazeGameManager : public frameworks::tasks::TaskParent, public frameworks::lesson_hooks::ILessonStatsObservable {
  KL_COMPONENT(MazeGameManager, frameworks::tasks::TaskParent)

 public:
  static engine::Ref<MazeGameManager> Instance;  // the manager that woke last

  engine::Ref<engine::Transform> startArrow;
  engine::Ref<engine::Transform> finalArrow;
  engine::Ref<engine::Transform> finalDoor;
  engine::Ref<engine::Transform> bee;
  int lineNumber = 0;
  int columnNumber = 0;
  engine::Ref<engine::Transform> cellHolder;  // the path cells, line by line
  std::vector<engine::Ref<engine::Transform>> coins;

  std::vector<std::vector<engine::Ref<PathPointController>>> pathPointControllers;  // [line][column]
  engine::Ref<PathPointController> currentCell;
  bool inTask = false;
  int coinCounter = 0;
  bool gameStart = false;
  float timer = 0.5f;
  float sign = -1;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

  // The cell at (line, column); none off the grid.
  PathPointController* CellAt(int line, int column) const;
  engine::Task<void> ActivateCell(engine::Ref<PathPointController> cell);
  engine::Task<void> MoveToCell(engine::Ref<PathPointController> cell);
  void DisableAllCells(PathPointController* cell);
  // A tap on a path cell.
  void CellPressed(PathPointController* cell);

  void RegisterLessonStart() override;
  void RegisterLessonEnd() override;
  int MaxScore() const override { return 1; }
  void SetMaxScore(int) override {}
  void RegisterAnswer(bool isAnswerRight) override;

  static void Reflect(engine::Reflector<MazeGameManager>& r);

 private:
  void TakeCoin();
  engine::Vector2 startArrowScale_{1, 1}, finalArrowScale_{1, 1};
  std::vector<engine::Ref<engine::Transform>> takenCoins_;
};

}  // namespace games::tasks::maze
