/*
 * Steps through the pictures with CurrentPuzzle as the index into puzzles; an index equal to the
 * size means the game is finished. Start fills the list, StartGame shows the current picture, and
 * that Puzzle reports its start, end and answer back here. Continue moves on once the picture is
 * complete, and after the last one the queue is told and the objects are switched off. The other
 * jigsaw classes reach this object through Instance.
 */
#include "games/scene/jigsaw/jigsaw_puzzle_game_controller.h"

#include "core/lesson_stats/lesson_statistic.h"
#include "core/lesson_stats/server_requests.h"
#include "engine/core/transform.h"
#include "games/scene/queue_handover.h"

namespace games::scene::jigsaw {

KL_REGISTER(JigsawPuzzleGameController)

engine::Ref<JigsawPuzzleGameController> JigsawPuzzleGameController::Instance;

void JigsawPuzzleGameController::Awake() {
  // A second controller does not replace a live one, and OnDestroy clears Instance just for its
  // holder.
  if (!Instance) Instance = engine::Ref<JigsawPuzzleGameController>(this);
  CurrentPuzzle = 0;
}

void JigsawPuzzleGameController::OnDestroy() {
  if (Instance.get() == this) Instance = {};
}

void JigsawPuzzleGameController::Start() {
  puzzles.clear();
  engine::GameObject* self = gameObject();
  // The count is unsigned, so the guard keeps one child from wrapping round to a huge number. Five
  // children leave three candidates.
  const size_t count = self->childCount() >= 2 ? self->childCount() - 2 : 0;
  for (size_t i = 0; i < count; ++i)
    if (auto* p = self->GetChild(i)->GetComponent<Puzzle>()) puzzles.emplace_back(p);
}

void JigsawPuzzleGameController::OnApplicationPause(bool) { frameworks::lesson_hooks::StandardLessonHooks::OnApplicationPause(); }

Puzzle* JigsawPuzzleGameController::GetCurrentPuzzle() const {
  // Past the end is the normal state after the last picture; Continue relies on the null to know
  // that it is done.
  if (CurrentPuzzle < 0 || CurrentPuzzle >= static_cast<int>(puzzles.size())) return nullptr;
  return puzzles[static_cast<size_t>(CurrentPuzzle)].get();
}

engine::GameObject* JigsawPuzzleGameController::GetContinueButton() const {
  return jigsawCanvas ? jigsawCanvas->FindChild("Repeat Button") : nullptr;
}

void JigsawPuzzleGameController::PlayParticleSystem(bool play) {
  if (!_particleSystem) return;
  if (play) {
    _particleSystem->Play();
  } else {
    // Stop is followed by Clear so that particles already in the air vanish too when a picture
    // starts afresh.
    _particleSystem->Stop();
    _particleSystem->Clear();
  }
}

void JigsawPuzzleGameController::StartGame() {
  if (introObject) introObject->SetActive(false);
  if (Puzzle* p = GetCurrentPuzzle()) p->gameObject()->SetActive(true);
}

void JigsawPuzzleGameController::Repeat() {
  // Init rebuilds the picture and registers a new lesson start, so a repeat counts as a run of its
  // own.
  if (Puzzle* p = GetCurrentPuzzle()) p->Init();
}

void JigsawPuzzleGameController::Continue() {
  Puzzle* p = GetCurrentPuzzle();
  // An unfinished picture cannot be skipped. With two pictures, index 0 becomes 1 and shows the
  // second; the next call makes it 2, finds no picture and completes the task.
  if (!p || !p->CheckTaskComplete()) return;
  p->gameObject()->SetActive(false);
  ++CurrentPuzzle;
  if (Puzzle* next = GetCurrentPuzzle())
    next->gameObject()->SetActive(true);
  else
    TaskCompleted();
}

void JigsawPuzzleGameController::RegisterAnswer(bool isAnswerRight) {
  if (!isAnswerRight) return;
  // The qualified name calls the shared hook; a plain call would recurse into this method. The
  // duration is set before the statistics are posted.
  frameworks::lesson_hooks::StandardLessonHooks::RegisterAnswer(true);
  core::lesson_stats::LessonStatistic::SetLessonDurationWithEndLessonTime();
  core::lesson_stats::ServerRequests::PostStatistics(true);
}

void JigsawPuzzleGameController::TaskCompleted() {
  ReportToQueue(this, "JigsawPuzzleGameController");
  if (jigsawCanvas) jigsawCanvas->SetActive(false);
  gameObject()->SetActive(false);
}

void JigsawPuzzleGameController::Reflect(engine::Reflector<JigsawPuzzleGameController>& r) {
  r.Field("jigsawCanvas", &JigsawPuzzleGameController::jigsawCanvas)
      .Field("shapeAnimatorOverrideController", &JigsawPuzzleGameController::shapeAnimatorOverrideController)
      .Field("_particleSystem", &JigsawPuzzleGameController::_particleSystem)
      .Field("introObject", &JigsawPuzzleGameController::introObject);
  r.Method("StartGame", &JigsawPuzzleGameController::StartGame);
  r.Method("Repeat", &JigsawPuzzleGameController::Repeat);
  r.Method("Continue", &JigsawPuzzleGameController::Continue);
  r.Method("TaskCompleted", &JigsawPuzzleGameController::TaskCompleted);
}

}  // namespace games::scene::jigsaw
