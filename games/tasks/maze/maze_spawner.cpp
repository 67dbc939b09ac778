/*
 * Builds the generated model out of template objects under its own object and answers questions
 * about it for the rest of the game. OnEnable generates the model, then places cells, coins and
 * door in that order; OnDisable destroys them and empties the shared state. PlayerControls and
 * MazeTapPoint call back into it: a landing goes through DeactivatePoints and CheckPoints, the end
 * marker through runFinal. The shared state is static, so two spawners enabled together would
 * overwrite each other's maze.
 */
#include "games/tasks/maze/maze_spawner.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/lesson_stats/lesson_statistic.h"
#include "engine/core/transform.h"
#include "engine/core/runtime.h"
#include "engine/content/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/core/rect_transform.h"
#include "games/tasks/maze/follow.h"
#include "games/tasks/maze/player_controls.h"

namespace games::tasks::maze {

KL_REGISTER(MazeSpawner)

using core::lesson_stats::LessonStatistic;

Maze MazeSpawner::maze;
std::vector<std::vector<engine::Ref<MazeCell>>> MazeSpawner::createdMaze;
std::vector<engine::Ref<Coin>> MazeSpawner::createdCoins;
int MazeSpawner::count = 0;
engine::Ref<Door> MazeSpawner::exiter;

namespace {

follow* CameraFollow() {
  engine::Camera* camera = engine::Camera::main();
  return camera ? camera->gameObject()->GetComponent<follow>() : nullptr;
}

}  // namespace

void MazeSpawner::Awake() {
  if (follow* f = CameraFollow()) f->setEnabled(true);
  LessonStatistic::SetStartLessonTime();
}

void MazeSpawner::OnEnable() {
  if (follow* f = CameraFollow()) f->Play();
  Build();
}

// Each child is destroyed, so cells, coins, door and an end marker placed beside the door go
// together. Emptying the maze makes a later CheckPoints find nothing, because InLine returns an
// empty list for it.
void MazeSpawner::OnDisable() {
  engine::GameObject* self = gameObject();
  for (size_t i = self->childCount(); i-- > 0;) engine::Destroy(self->GetChild(i));
  exiter = nullptr;
  createdCoins.clear();
  maze = Maze{};
  createdMaze.clear();
  count = 0;
}

void MazeSpawner::OnApplicationPause(bool) { frameworks::lesson_hooks::StandardLessonHooks::OnApplicationPause(); }

// Clearing finished_ here lets runFinal work once for each build. The shared count restarts as
// well, because PlaceCoins counts up from it.
void MazeSpawner::Build() {
  finished_ = false;
  MazeGenerator generator;
  generator.Width = kWidth;
  generator.Height = kHeight;
  createdMaze.assign(kWidth, std::vector<engine::Ref<MazeCell>>(kHeight));
  createdCoins.clear();
  count = 0;
  maze = generator.GenerateMaze();
  engine::GameObject* self = gameObject();
  const engine::Vector3 origin = transform()->position();
  auto world = [&origin](engine::Vector3 p) { return engine::Vector3(origin.x + p.x, origin.y + p.y, origin.z + p.z); };
  if (CellPrefabs.empty()) engine::Log::Error("MazeSpawner: " + self->name() + " has no cell templates");
  for (int x = 0; x < kWidth && !CellPrefabs.empty(); ++x)
    for (int y = 0; y < kHeight; ++y) {
      const auto& prefab = CellPrefabs[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(CellPrefabs.size())))];
      // A missing template leaves its slot in createdMaze empty; ShowPoint and DeactivatePoints
      // skip such slots.
      if (!prefab) continue;
      const engine::Vector3 at = world({x * CellSize.x, y * CellSize.y, y * CellSize.z});
      engine::GameObject* made = engine::Instantiate(prefab->gameObject(), at, engine::Quaternion(1, 0, 0, 0), self);
      auto* cell = made ? made->GetComponent<MazeCell>() : nullptr;
      if (!cell) continue;
      // The model has the same kWidth and kHeight as these loops, so At never returns null here.
      const MazeGeneratorCell* model = maze.At(x, y);
      if (cell->Point) cell->Point->SetActive(false);
      if (cell->WallLeft) cell->WallLeft->SetActive(model->WallLeft);
      if (cell->WallBottom) cell->WallBottom->SetActive(model->WallBottom);
      createdMaze[static_cast<size_t>(x)][static_cast<size_t>(y)] = cell;
    }
  PlaceCoins();
  if (exit) {
    // With the default CellSize of (1, 1, 0), a finish cell of (8, 0) puts the door at (8.5, 0,
    // 0.5) from this object's position.
    const engine::Vector3 at = world({maze.finishX * CellSize.x + 0.5f, maze.finishY * CellSize.y,
                                      maze.finishY * CellSize.z + 0.5f});
    engine::GameObject* door = engine::Instantiate(exit->gameObject(), at, engine::Quaternion(1, 0, 0, 0), self);
    exiter = door ? door->GetComponent<Door>() : nullptr;
  }
}

void MazeSpawner::PlaceCoins() {
  // More coins than cells could never all be placed.
  const int wanted = std::clamp(maxCount, 0, kCoinCells);
  if (wanted != maxCount)
    engine::Log::Error("MazeSpawner: maxCount " + std::to_string(maxCount) + " clamped to " + std::to_string(wanted));
  if (!coin) {
    if (wanted > 0) engine::Log::Error("MazeSpawner: " + gameObject()->name() + " has no coin template");
    return;
  }
  const engine::Vector3 origin = transform()->position();
  // A coin's currentCellIndex holds its world position, not grid indices, so cells are compared as
  // float points with a small tolerance.
  auto taken = [](engine::Vector3 p) {
    for (const auto& c : createdCoins)
      if (c && std::hypot(c->currentCellIndex.x - p.x, c->currentCellIndex.y - p.y) < 1e-3f) return true;
    return false;
  };
  auto cellPoint = [this, &origin](int x, int y) {
    return engine::Vector3(origin.x + x * CellSize.x + 0.5f, origin.y + y * CellSize.y + 0.5f, 0);
  };
  while (count < wanted) {
    engine::Vector3 at;
    bool found = false;
    // Redrawn while the cell holds a coin; after many misses the first free cell is taken, so
    // a nearly full maze still ends its placement.
    for (int tries = 0; tries < 1000 && !found; ++tries) {
      // The upper end of Range is exclusive, so x runs from 0 to 8 and y from 1 to 6, the same
      // cells as in the ordered search below.
      const int x = engine::Random::Range(0, kWidth - 1);
      const int y = engine::Random::Range(1, kHeight - 1);
      at = cellPoint(x, y);
      found = !taken(at);
    }
    for (int x = 0; x < kWidth - 1 && !found; ++x)
      for (int y = 1; y < kHeight - 1 && !found; ++y) {
        at = cellPoint(x, y);
        found = !taken(at);
      }
    if (!found) break;
    engine::GameObject* made = engine::Instantiate(coin->gameObject(), at, engine::Quaternion(1, 0, 0, 0), gameObject());
    Coin* c = made ? made->GetComponent<Coin>() : nullptr;
    // Stops instead of retrying: a template that yields no Coin would leave count unchanged and
    // the loop endless.
    if (!c) break;
    c->currentCellIndex = made->transform()->position();
    createdCoins.emplace_back(c);
    // count ends as the number of coins really placed, which may be below maxCount; PlayerControls
    // opens the exit when its own tally equals it.
    ++count;
  }
}

void MazeSpawner::DeactivatePoints() {
  for (auto& column : createdMaze)
    for (auto& cell : column)
      if (cell && cell->Point) cell->Point->SetActive(false);
}

void MazeSpawner::ShowPoint(int x, int y) {
  if (x < 0 || y < 0 || x >= static_cast<int>(createdMaze.size())) return;
  auto& column = createdMaze[static_cast<size_t>(x)];
  if (y >= static_cast<int>(column.size())) return;
  if (MazeCell* cell = column[static_cast<size_t>(y)].get(); cell && cell->Point) cell->Point->SetActive(true);
}

// For a playable cell the list holds the cell itself twice, from the left and the down run, so its
// own point is shown too; showing a point again changes nothing.
void MazeSpawner::CheckPoints(int x, int y) {
  for (const auto& [i, j] : maze.InLine(x, y)) ShowPoint(i, j);
}

// On false `out` is left untouched, so a caller can preset a fallback, as MoveTO does with the
// coin's own position.
bool MazeSpawner::CollectorPoint(engine::Vector3& out) {
  engine::GameObject* player = engine::GameObject::FindWithTag("Player");
  PlayerControls* controls = player ? player->GetComponent<PlayerControls>() : nullptr;
  engine::GameObject* collector = controls ? controls->collector.get() : nullptr;
  if (!collector) return false;
  const engine::Vector3 p = collector->transform()->position();
  if (!collector->GetComponent<engine::RectTransform>()) {
    out = p;
    return true;
  }
  // A UI object's world position is in screen pixels.
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return false;
  out = camera->ScreenToWorldPoint({p.x, p.y, 1});
  return true;
}

// Further calls in the same build do nothing. The answer and the duration are recorded before the
// statistics are posted.
void MazeSpawner::runFinal() {
  if (finished_) return;
  finished_ = true;
  RegisterAnswer(true);
  LessonStatistic::SetLessonDurationWithEndLessonTime();
  core::lesson_stats::ServerRequests::PostStatistics(true);
  // The final scene is asked of the TaskParent on the direct parent, not of this object, though it
  // is a TaskParent too. If there is none, the statistics have still been posted.
  engine::GameObject* parent = gameObject()->parent();
  auto* task = parent ? parent->GetComponent<frameworks::tasks::TaskParent>() : nullptr;
  if (task) task->LoadFinalScene();
  else engine::Log::Error("MazeSpawner: no TaskParent above " + gameObject()->name() + " to show the final scene");
}

void MazeSpawner::RegisterLessonStart() { frameworks::lesson_hooks::StandardLessonHooks::RegisterLessonStart(); }

void MazeSpawner::RegisterLessonEnd() { frameworks::lesson_hooks::StandardLessonHooks::RegisterLessonEnd(); }

void MazeSpawner::RegisterAnswer(bool isAnswerRight) {
  frameworks::lesson_hooks::StandardLessonHooks::RegisterAnswer(isAnswerRight);
}

void MazeSpawner::Reflect(engine::Reflector<MazeSpawner>& r) {
  r.Field("CellPrefabs", &MazeSpawner::CellPrefabs);
  r.Field("CellSize", &MazeSpawner::CellSize);
  r.Field("exit", &MazeSpawner::exit);
  r.Field("coin", &MazeSpawner::coin);
  r.Field("maxCount", &MazeSpawner::maxCount);
}

}  // namespace games::tasks::maze
