/*
 * Runs a maze in which a bee flies in straight lines between cells. Awake indexes the cells into a
 * grid, and ActivateCell reveals those reachable from the current one. A press on a revealed cell
 * goes through CellPressed and DisableAllCells to MoveToCell, which flies the bee, takes a coin
 * and then either finishes the maze or reveals the next cells. The inTask flag spans each flight
 * and reveal, so presses in between are dropped.
 */
#include "games/tasks/maze/maze_game_manager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/animation_tasks/sequence/fade.h"
#include "core/lesson_stats/lesson_statistic.h"
#include "engine/async/awaitables.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/time/time.h"
#include "games/tasks/maze/pulse.h"

namespace games::tasks::maze {

KL_REGISTER(MazeGameManager)

using core::animation_tasks::sequence::Fade;
using core::animation_tasks::sequence::Mode;
using core::lesson_stats::LessonStatistic;

engine::Ref<MazeGameManager> MazeGameManager::Instance;

namespace {

// Depth is ignored, so objects drawn at different z still count as being in the same place.
float Distance(engine::Vector3 a, engine::Vector3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

engine::Vector2 Flat(engine::Vector3 v) { return {v.x, v.y}; }

}  // namespace

void MazeGameManager::Awake() {
  Instance = engine::Ref<MazeGameManager>(this);
  // Update scales from these stored sizes; multiplying the current scale every frame would
  // compound.
  if (startArrow) startArrowScale_ = Flat(startArrow->localScale());
  if (finalArrow) finalArrowScale_ = Flat(finalArrow->localScale());
  // A negative count is clamped first, since casting it to size_t would ask for a huge vector.
  pathPointControllers.assign(static_cast<size_t>(std::max(lineNumber, 0)), {});
  const int count = cellHolder ? cellHolder->childCount() : 0;
  if (count != lineNumber * columnNumber)
    engine::Log::Error("MazeGameManager: " + gameObject()->name() + " has " + std::to_string(count) + " cells for " +
                       std::to_string(lineNumber) + " x " + std::to_string(columnNumber));
  for (int line = 0; line < lineNumber; ++line) {
    auto& row = pathPointControllers[static_cast<size_t>(line)];
    row.assign(static_cast<size_t>(std::max(columnNumber, 0)), {});
    for (int column = 0; column < columnNumber; ++column) {
      const int index = line * columnNumber + column;
      if (index >= count) continue;  // missing cells read as no path
      auto* cell = cellHolder->GetChild(index)->gameObject()->GetComponent<PathPointController>();
      if (!cell) continue;
      cell->currentCellIndex = {line, column};
      row[static_cast<size_t>(column)] = cell;
      // If several cells are marked as start, the last one in reading order wins.
      if (cell->startCell) {
        currentCell = cell;
        cell->canMove = true;
      }
    }
  }
  if (!currentCell) engine::Log::Error("MazeGameManager: " + gameObject()->name() + " has no start cell");
}

void MazeGameManager::Start() {
  StartRoutine([this]() -> engine::Task<void> {
    // Presses stay blocked until the first reveal is over, and the lesson start is registered only
    // then.
    inTask = true;
    co_await ActivateCell(currentCell);
    RegisterLessonStart();
    inTask = false;
  });
}

void MazeGameManager::Update() {
  // Pulse is rebuilt every frame, so its value and direction are carried over in timer and sign. A
  // timer of 0.1 draws both arrows at 90% of their stored size.
  Pulse pulse{timer, sign};
  timer = pulse.Step(static_cast<float>(engine::Time::deltaTime()));
  sign = pulse.sign;
  const float k = 1 - timer;
  if (startArrow) startArrow->setLocalScale({startArrowScale_.x * k, startArrowScale_.y * k, 1});
  if (finalArrow) finalArrow->setLocalScale({finalArrowScale_.x * k, finalArrowScale_.y * k, 1});
}

// The argument is ignored, so pausing and resuming both update the lesson duration.
void MazeGameManager::OnApplicationPause(bool) { LessonStatistic::SetLessonDurationWithEndLessonTime(); }

// Null covers both a position off the grid and a missing cell, so a run in ActivateCell ends at
// either one.
PathPointController* MazeGameManager::CellAt(int line, int column) const {
  if (line < 0 || line >= static_cast<int>(pathPointControllers.size())) return nullptr;
  const auto& row = pathPointControllers[static_cast<size_t>(line)];
  if (column < 0 || column >= static_cast<int>(row.size())) return nullptr;
  return row[static_cast<size_t>(column)].get();
}

// Collects the unbroken runs of active cells in four directions, then reveals them ring by ring
// outwards. Every run starts at the cell itself, so if that cell is not active all four are empty
// and nothing is revealed.
engine::Task<void> MazeGameManager::ActivateCell(engine::Ref<PathPointController> cell) {
  engine::Ref<MazeGameManager> self(this);
  if (!cell) co_return;
  currentCell = cell;
  const auto [line0, column0] = cell->currentCellIndex;
  // The straight runs from the cell: up and down the lines, then along the columns.
  const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  // With runs of 3, 1, 1 and 2 cells, ring 0 visits four entries, ring 1 two and ring 2 one. Each
  // entry waits a frame, seven in total.
  std::vector<engine::Ref<PathPointController>> runs[4];
  size_t longest = 0;
  for (int d = 0; d < 4; ++d) {
    for (int i = 0;; ++i) {
      PathPointController* c = CellAt(line0 + steps[d][0] * i, column0 + steps[d][1] * i);
      if (!c || !c->activeCell) break;
      runs[d].emplace_back(c);
    }
    longest = std::max(longest, runs[d].size());
  }
  for (size_t ring = 0; ring < longest; ++ring) {
    for (auto& run : runs) {
      if (ring >= run.size()) continue;
      engine::Ref<PathPointController> c = run[ring];
      if (!c) continue;
      c->gameObject()->SetActive(true);
      // The cell is switched on and flagged a frame before its animation plays. The manager or the
      // cell may be destroyed during that wait, so both references are tested again.
      c->playAnimation = true;
      c->canMove = true;
      co_await engine::NextFrame();
      if (!self) co_return;
      if (c) c->PlayAnimation();
    }
  }
}

void MazeGameManager::CellPressed(PathPointController* cell) {
  // canMove is cleared before every flight and set again by the reveal, which limits moves to
  // cells in a straight, unbroken line from the bee. The current cell is revealed too, so it has
  // to be refused separately.
  if (!cell || !cell->canMove || inTask || cell == currentCell.get()) return;
  if (!gameStart) {
    gameStart = true;
    if (startArrow) startArrow->gameObject()->SetActive(false);
  }
  DisableAllCells(cell);
}

void MazeGameManager::DisableAllCells(PathPointController* cell) {
  // Set before the routine starts, so a second press cannot launch another flight.
  inTask = true;
  for (auto& row : pathPointControllers)
    for (auto& c : row) {
      if (!c) continue;
      c->canMove = false;
      c->playAnimation = false;
      c->gameObject()->SetActive(false);
    }
  // The routine runs on the manager because the cells have just been deactivated. MoveToCell
  // awaits the next reveal as well, so inTask drops only after it. On the final cell nothing is
  // revealed, and the cleared canMove flags keep refusing presses.
  StartRoutine([this, target = engine::Ref<PathPointController>(cell)]() -> engine::Task<void> {
    co_await MoveToCell(target);
    inTask = false;
  });
}

engine::Task<void> MazeGameManager::MoveToCell(engine::Ref<PathPointController> cell) {
  engine::Ref<MazeGameManager> self(this);
  if (!cell || !bee) co_return;
  const engine::Vector3 start = bee->position();
  const engine::Vector3 to = cell->transform()->position();
  engine::Vector3 s = bee->localScale();
  // The bee's x scale turns positive only when the target lies more than 0.1 to the right.
  // Vertical moves therefore get the negative scale, as leftward ones do.
  s.x = start.x - to.x < -0.1f ? std::fabs(s.x) : -std::fabs(s.x);
  bee->setLocalScale({s.x, s.y, 1});
  const float length = Distance(start, to);
  // A target at the bee's own position has length 0 and would otherwise divide by zero.
  const engine::Vector3 unit = length > 0 ? engine::Vector3((to.x - start.x) / length, (to.y - start.y) / length, 0)
                                          : engine::Vector3(0, 0, 0);
  // A flight past the cell ends on it: the step never carries the bee further away.
  for (float t = 0; Distance(bee->position(), to) > 0.1f && t <= length;) {
    // The position is computed from the start point, so errors do not build up. The step is per
    // frame, not per second: a cell 2 units away is within reach at t = 1.95, after 14 frames.
    bee->setPosition({start.x + unit.x * t, start.y + unit.y * t, start.z});
    t += 0.15f;
    co_await engine::NextFrame();
    if (!self || !bee || !cell) co_return;
  }
  // Removes the remaining gap, so the coin test and the next flight start from the exact cell
  // position. The bee keeps its own depth.
  bee->setPosition({to.x, to.y, start.z});
  // Must come before the reveal below: the fifth coin activates the final cell, which can then
  // already appear among the cells reachable from here.
  TakeCoin();
  if (cell->finalCell) {
    RegisterAnswer(true);
    RegisterLessonEnd();
    // A task on the parent object takes precedence for loading the final scene; otherwise this
    // manager loads its own.
    auto* parent = gameObject()->transform()->parent();
    auto* task = parent ? parent->gameObject()->GetComponent<frameworks::tasks::TaskParent>() : nullptr;
    if (task) task->LoadFinalScene();
    else LoadFinalScene();
    co_return;
  }
  co_await ActivateCell(cell);
}

// Called where a flight ends, so coins the bee merely passes over stay. At most one coin is taken
// per stop.
void MazeGameManager::TakeCoin() {
  const engine::Vector3 at = bee->position();
  for (const auto& coin : coins) {
    if (!coin || Distance(coin->position(), at) >= 0.25f) continue;
    // A coin already in the row at the top is not taken again.
    if (std::find(takenCoins_.begin(), takenCoins_.end(), coin) != takenCoins_.end()) continue;
    takenCoins_.push_back(coin);
    ++coinCounter;
    // Taken coins line up from left to right: the first lands at x = -1, the second at about -0.33
    // and the fifth at about 1.67.
    coin->setPosition({static_cast<float>(coinCounter) / 1.5f - 1.6666666f, 4.075f, 0});
    break;
  }
  // The arrow's active state makes the opening happen once; later stops with the count still at 5
  // return here.
  if (coinCounter != 5 || !finalArrow || finalArrow->gameObject()->activeSelf()) return;
  if (finalDoor) {
    // Neither fade is awaited, so door and arrow fade together while the flight routine carries
    // on.
    StartRoutine([door = finalDoor]() -> engine::Task<void> {
      co_await Fade(engine::Ref<engine::Component>(door.get()), Mode::Out).RunTask();
    });
  }
  finalArrow->gameObject()->SetActive(true);
  StartRoutine([arrow = finalArrow]() -> engine::Task<void> {
    co_await Fade(engine::Ref<engine::Component>(arrow.get()), Mode::In).RunTask();
  });
  for (auto& row : pathPointControllers)
    for (auto& c : row)
      if (c && c->finalCell) {
        // Lets ActivateCell's runs include the exit. The break leaves only this row, so later rows
        // are searched too.
        c->activeCell = true;
        break;
      }
}

void MazeGameManager::RegisterLessonStart() { frameworks::lesson_hooks::StandardLessonHooks::RegisterLessonStart(); }

void MazeGameManager::RegisterLessonEnd() { frameworks::lesson_hooks::StandardLessonHooks::RegisterLessonEnd(); }

// MoveToCell reports a right answer on reaching the final cell; taking a coin reports nothing.
void MazeGameManager::RegisterAnswer(bool isAnswerRight) {
  frameworks::lesson_hooks::StandardLessonHooks::RegisterAnswer(isAnswerRight);
}

void MazeGameManager::Reflect(engine::Reflector<MazeGameManager>& r) {
  r.Field("startArrow", &MazeGameManager::startArrow);
  r.Field("finalArrow", &MazeGameManager::finalArrow);
  r.Field("finalDoor", &MazeGameManager::finalDoor);
  r.Field("bee", &MazeGameManager::bee);
  r.Field("lineNumber", &MazeGameManager::lineNumber);
  r.Field("columnNumber", &MazeGameManager::columnNumber);
  r.Field("cellHolder", &MazeGameManager::cellHolder);
  r.Field("coins", &MazeGameManager::coins);
}

}  // namespace games::tasks::maze
