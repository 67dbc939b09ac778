/*
 * Runs the mosaic copying task. Tapping a swatch stores its colour in the manager, tapping a cell
 * takes that colour, and the check button has the manager compare the two grids. They all reach
 * the manager through the static Instance, set when it wakes; while that is empty, taps do
 * nothing. gameIsEnd is the shared end flag: once a check succeeds, cells and the check button
 * stop responding.
 */
#include "games/tasks/colouring/mazaika.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/async/awaitables.h"
#include "engine/core/curve.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "games/tasks/paint/full_score_end.h"

namespace games::tasks {

KL_REGISTER(MazaikaCellController)
KL_REGISTER(MazaikaColorCellController)
KL_REGISTER(MazaikaManager)
KL_REGISTER(CheckMazaikaAnswer)
KL_REGISTER(TraktorMozaika)

using frameworks::lesson_hooks::StandardLessonHooks;

namespace {

// Cells come in child order and children without a cell component are skipped, so index i counts
// cells, not children; both grids must list their cells in the same order to be comparable. A null
// grid gives an empty list.
std::vector<engine::Ref<MazaikaCellController>> CellsOf(const engine::Ref<engine::Transform>& grid) {
  std::vector<engine::Ref<MazaikaCellController>> cells;
  if (!grid) return cells;
  engine::GameObject* g = grid->gameObject();
  for (int i = 0; i < static_cast<int>(g->childCount()); ++i)
    if (auto* cell = g->GetChild(i)->GetComponent<MazaikaCellController>()) cells.emplace_back(cell);
  return cells;
}

// Straight-line distance over all four channels, alpha included. Against the 0.1 limit in
// CheckAnswer, one channel off by 0.1 still matches, while two channels each off by 0.1 give about
// 0.141 and fail.
float Distance(const engine::Color& a, const engine::Color& b) {
  const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
  return std::sqrt(dr * dr + dg * dg + db * db + da * da);
}

}  // namespace

void MazaikaCellController::Awake() {
  spriteRenderer = GetComponent<engine::SpriteRenderer>();
  currentColor = spriteRenderer ? spriteRenderer->color : engine::Color::white();
}

void MazaikaCellController::OnMouseDown() {
  MazaikaManager* manager = MazaikaManager::Instance.get();
  if (!manager || manager->gameIsEnd) return;
  currentColor = manager->selectedColor;
  if (spriteRenderer) spriteRenderer->color = currentColor;
}

void MazaikaColorCellController::Awake() {
  if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->color = cellColor;
}

void MazaikaColorCellController::OnMouseDown() {
  if (MazaikaManager* manager = MazaikaManager::Instance.get()) manager->GetColor(this);
}

void MazaikaManager::Awake() {
  mazaikaCellControllers1 = CellsOf(t1);
  mazaikaCellControllers2 = CellsOf(t2);
  if (mazaikaCellControllers1.size() != mazaikaCellControllers2.size())
    engine::Log::Error("MazaikaManager: the grid has " + std::to_string(mazaikaCellControllers1.size()) +
                       " cells and the model " + std::to_string(mazaikaCellControllers2.size()) + "; it cannot be copied");
  RegisterLessonStart();
  Instance = this;
  // Until a swatch is picked, tapped cells turn white.
  selectedColor = engine::Color::white();
}

void MazaikaManager::OnApplicationPause(bool) { StandardLessonHooks::OnApplicationPause(); }

void MazaikaManager::CheckAnswer() {
  // Grids of different sizes never match.
  if (mazaikaCellControllers1.size() != mazaikaCellControllers2.size()) return;
  // The first cell that is gone or differs ends the check with gameIsEnd still false; Check reads
  // that flag as the verdict.
  for (size_t i = 0; i < mazaikaCellControllers1.size(); ++i) {
    const auto& mine = mazaikaCellControllers1[i];
    const auto& model = mazaikaCellControllers2[i];
    // A hair over 0.1 is float rounding of authored colours, not a different colour.
    if (!mine || !model || Distance(mine->currentColor, model->currentColor) > 0.1f + 1e-5f) return;
  }
  gameIsEnd = true;
}

void MazaikaManager::GameEnd() { PostFullScoreAndEndParent(gameObject()); }

void MazaikaManager::SetColor(MazaikaCellController* cell) {
  if (cell) cell->currentColor = selectedColor;
}

void MazaikaManager::GetColor(MazaikaColorCellController* swatch) {
  if (swatch) selectedColor = swatch->cellColor;
}

void MazaikaManager::RegisterLessonStart() { StandardLessonHooks::RegisterLessonStart(); }
void MazaikaManager::RegisterAnswer(bool isAnswerRight) { StandardLessonHooks::RegisterAnswer(isAnswerRight); }
void MazaikaManager::RegisterLessonEnd() { StandardLessonHooks::RegisterLessonEnd(); }

void CheckMazaikaAnswer::OnEnable() {
  button = GetComponent<engine::Button>();
  if (!button) {
    engine::Log::Error("CheckMazaikaAnswer: " + gameObject()->name() + " has no button");
    return;
  }
  // A button that is shown again keeps its listener and must not get a second one, or a single
  // press would call Check twice.
  if (listening_) return;
  StartRoutine([this]() -> engine::Task<void> {
    co_await engine::WaitForSeconds(1);
    co_await engine::NextFrame();
    // Two enables within the wait can both get this far; testing again leaves one listener. The
    // button may also be gone by now.
    if (listening_ || !button) co_return;
    listening_ = true;
    button->onClick.AddListener([self = engine::Ref<CheckMazaikaAnswer>(this)] {
      if (self) self->Check();
    });
  });
}

void CheckMazaikaAnswer::Check() {
  MazaikaManager* manager = MazaikaManager::Instance.get();
  if (!manager || manager->gameIsEnd || inTask) return;
  // Held while the wrong-answer hint flashes, so further presses in that time are ignored; the
  // routine below clears it.
  inTask = true;
  manager->CheckAnswer();
  if (manager->gameIsEnd) {
    manager->GameEnd();
    gameObject()->SetActive(false);
    inTask = false;
    return;
  }
  manager->RegisterAnswer(false);
  engine::Ref<engine::GameObject> sign = manager->wrong;
  StartRoutine([this, sign]() -> engine::Task<void> {
    co_await FlashHint(sign, 1.f, engine::AnimationCurve::EaseInOut(0, 0, 1, 1));
    inTask = false;
  });
}

void MazaikaColorCellController::Reflect(engine::Reflector<MazaikaColorCellController>& r) {
  r.Field("cellColor", &MazaikaColorCellController::cellColor);
}

void MazaikaManager::Reflect(engine::Reflector<MazaikaManager>& r) {
  r.Field("t1", &MazaikaManager::t1);
  r.Field("t2", &MazaikaManager::t2);
  r.Field("wrong", &MazaikaManager::wrong);
}

}  // namespace games::tasks
