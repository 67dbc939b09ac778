#pragma once
// The generated maze: built anew from cell templates each time its object is enabled, with
// coins on distinct random cells and the exit door; torn down when disabled. The bee, the tap
// points and the coins share its state.
#include <vector>

#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "frameworks/lesson_hooks/lesson_hooks.h"
#include "frameworks/tasks/task_parent.h"
#include "games/tasks/maze/coin.h"
#include "games/tasks/maze/maze_cell.h"
#include "games/tasks/maze/maze_generator.h"

namespace games::tasks::maze {

class MazeSpawner : public frameworks::tasks::TaskParent, public frameworks::lesson_hooks::ILessonStatsObservable {
  KL_COMPONENT(MazeSpawner, frameworks::tasks::TaskParent)

 public:
  static constexpr int kWidth = 10, kHeight = 8;
  static constexpr int kCoinCells = (kWidth - 1) * (kHeight - 2);  // rows 1 and up of the playable block

  std::vector<engine::Ref<MazeCell>> CellPrefabs;
  engine::Vector3 CellSize{1, 1, 0};
  engine::Ref<Door> exit;
  engine::Ref<Coin> coin;
  int maxCount = 5;

  // Shared with the bee, the tap points and the coins.
  static Maze maze;
  static std::vector<std::vector<engine::Ref<MazeCell>>> createdMaze;  // [x][y]
  static std::vector<engine::Ref<Coin>> createdCoins;
  static int count;
  static engine::Ref<Door> exiter;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnApplicationPause(bool paused) override;

  static void DeactivatePoints();
  // Shows the tap points the bee can fly to in a straight line from cell (x, y).
  static void CheckPoints(int x, int y);
  // Where caught coins fly: the collector's world point (a UI collector seen through the main camera).
  static bool CollectorPoint(engine::Vector3& out);
  void runFinal();

  void RegisterLessonStart() override;
  void RegisterLessonEnd() override;
  int MaxScore() const override { return 1; }
  void SetMaxScore(int) override {}
  void RegisterAnswer(bool isAnswerRight) override;

  static void Reflect(engine::Reflector<MazeSpawner>& r);

 private:
  void Build();
  void PlaceCoins();
  static void ShowPoint(int x, int y);
  bool finished_ = false;
};

}  // namespace games::tasks::maze
