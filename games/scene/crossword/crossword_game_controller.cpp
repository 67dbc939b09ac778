/*
 * Runs the crossword from tile layout to end panel: it lays out one tile per letter, counts
 * reported letters and, when the count equals the number of registered boxes, registers the result
 * and starts the end sequence. Boxes have to register through AddLetterToFind before letters are
 * reported, since that list is the target. The end sequence and Restart share two flags: a restart
 * asked for during the sequence is parked, and the sequence performs it as its last step.
 */
#include "games/scene/crossword/crossword_game_controller.h"

#include "engine/async/awaitables.h"
#include "engine/content/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/colliders_2d.h"
#include "engine/text/utf8.h"
#include "frameworks/utility/animation_utility.h"

namespace games::scene::crossword {

KL_REGISTER(CrosswordGameController)

using frameworks::lesson_hooks::StandardLessonHooks;
using frameworks::utility::AnimationUtility;

engine::Ref<CrosswordGameController> CrosswordGameController::Instance;

namespace {
// Scale 0 makes an object invisible while it stays active; the end panel waits in that state for
// ScaleIn.
void ScaleTo(const engine::Ref<engine::GameObject>& g, float s) {
  if (g) g->transform()->setLocalScale(engine::Vector3(s, s, s));
}
}  // namespace

void CrosswordGameController::Awake() {
  // The whole object of the older controller goes, not just the component. The comparison with
  // this keeps a controller from destroying itself.
  if (Instance && Instance.get() != this) engine::Runtime::Destroy(Instance->gameObject());
  Instance = engine::Ref<CrosswordGameController>(this);
}

void CrosswordGameController::Start() {
  InitLetters();
  lettersFound = 0;
  if (UIElements) UIElements->SetActive(true);
  ScaleTo(LettersParent, 1);
  ScaleTo(EndGameUI, 0);
}

void CrosswordGameController::OnApplicationPause(bool) { StandardLessonHooks::OnApplicationPause(); }

// Start lays out the tiles but registers no lesson; that happens here and again in RestartNow.
void CrosswordGameController::StartGame(engine::GameObject* playButtonParent) {
  gameObject()->SetActive(true);
  RegisterLessonStart();
  if (playButtonParent) playButtonParent->SetActive(false);
}

void CrosswordGameController::InitLetters() {
  if (!_letterPrefab) {
    engine::Log::Error("CrosswordGameController: no tile template; no tiles");
    return;
  }
  // Split by code points, because a Cyrillic letter takes two bytes in UTF-8 and indexing bytes
  // would cut it in half.
  const std::u32string letters = engine::text::DecodeUtf8(Alphabet);
  for (size_t i = 0; i < letters.size(); ++i) {
    // Indexes 0 to 16 go on line1 and 17 to 32 on line2: П is 16, Р is 17. If one line is missing
    // its letters are skipped and the other is still filled.
    engine::GameObject* line = (i < FirstLineCount ? line1 : line2).get();
    if (!line) continue;
    LetterObject* tile = engine::Instantiate(_letterPrefab.get(), line, false);
    tile->SetLetter(engine::text::EncodeUtf8(letters.substr(i, 1)));
  }
}

void CrosswordGameController::DeleteLetters() {
  for (const auto& line : {line1, line2}) {
    if (!line) continue;
    // Takes every child of the line, whether or not it is a tile.
    for (const auto& child : line->children()) engine::Runtime::Destroy(child.get());
  }
}

// Tiles waiting to be destroyed can still be listed as children, so they count as 0; otherwise a
// count right after a restart could include the old set.
size_t CrosswordGameController::TileCount() const {
  size_t n = 0;
  for (const auto& line : {line1, line2})
    if (line)
      for (const auto& child : line->children()) n += child->pendingDestroy() || child->IsDestroyed() ? 0 : 1;
  return n;
}

// A box listed twice would raise the target above the number of boxes that can be revealed, and
// the run could not finish.
void CrosswordGameController::AddLetterToFind(LetterObject* box) {
  for (const auto& known : _lettersToFind)
    if (known.get() == box) return;
  _lettersToFind.emplace_back(box);
}

// Adds one on each call without knowing which box it was, so a box must be reported once per run.
void CrosswordGameController::LetterFound() {
  ++lettersFound;
  if (!CheckTaskComplete()) return;
  TaskCompleted();
}

void CrosswordGameController::TaskCompleted() {
  RegisterAnswer(true);
  RegisterLessonEnd();
  // Raised before the sequence starts, so a restart asked for at any point during it is parked.
  endRunning_ = true;
  EndSequence(engine::Ref<CrosswordGameController>(this)).Forget();
}

// Static, with a reference in place of this: after each wait it can test whether the controller
// still exists before touching its fields.
engine::Task<void> CrosswordGameController::EndSequence(engine::Ref<CrosswordGameController> self) {
  if (self->_particleSystem) self->_particleSystem->Play();
  co_await AnimationUtility::ScaleOut(self->LettersParent, self->animSpeed);
  if (!self) co_return;
  co_await engine::Delay(1000);
  if (!self) co_return;
  co_await AnimationUtility::ScaleIn(self->EndGameUI, self->animSpeed);
  if (!self) co_return;
  self->DeleteLetters();
  self->endRunning_ = false;
  if (self->restartPending_) self->RestartNow();
}

void CrosswordGameController::Restart() {
  // The end sequence would delete the new tiles; the restart comes once it is over.
  if (endRunning_) {
    // A flag and not a count, so several requests during the sequence give one restart.
    restartPending_ = true;
    return;
  }
  RestartNow();
}

void CrosswordGameController::RestartNow() {
  restartPending_ = false;
  ScaleTo(LettersParent, 1);
  ScaleTo(EndGameUI, 0);
  lettersFound = 0;
  if (_particleSystem) _particleSystem->Stop(engine::ParticleSystemStopBehavior::StopEmittingAndClear);
  // The boxes stay registered and are just set back, so the target is the same in the next run.
  for (const auto& box : _lettersToFind)
    if (box) box->Init();
  RegisterLessonStart();
  DeleteLetters();  // a restart before the end would otherwise double the tiles
  // Has to follow the deletion, which would otherwise take the new tiles too.
  InitLetters();
}

// Read from the template, so no tile need exist; the size is zero if the template or its collider
// is missing.
engine::Vector2 CrosswordGameController::LetterBoxColliderSize() const {
  auto* box = _letterPrefab ? _letterPrefab->GetComponent<engine::BoxCollider2D>() : nullptr;
  return box ? box->size() : engine::Vector2(0, 0);
}

// An exact match, so a count past the target does not complete the task. With no box registered
// and none found, 0 equals 0 and it counts as complete.
bool CrosswordGameController::CheckTaskComplete() { return static_cast<int>(_lettersToFind.size()) == lettersFound; }

void CrosswordGameController::RegisterLessonStart() { StandardLessonHooks::RegisterLessonStart(); }
void CrosswordGameController::RegisterLessonEnd() { StandardLessonHooks::RegisterLessonEnd(); }
void CrosswordGameController::RegisterAnswer(bool isAnswerRight) { StandardLessonHooks::RegisterAnswer(isAnswerRight); }

void CrosswordGameController::Reflect(engine::Reflector<CrosswordGameController>& r) {
  r.Field("_letterPrefab", &CrosswordGameController::_letterPrefab)
      .Field("line1", &CrosswordGameController::line1)
      .Field("line2", &CrosswordGameController::line2)
      .Field("_particleSystem", &CrosswordGameController::_particleSystem)
      .Field("UIElements", &CrosswordGameController::UIElements)
      .Field("LettersParent", &CrosswordGameController::LettersParent)
      .Field("EndGameUI", &CrosswordGameController::EndGameUI)
      .Field("LetterBoxesParent", &CrosswordGameController::LetterBoxesParent)
      .Field("animSpeed", &CrosswordGameController::animSpeed)
      .Field("startPanel", &CrosswordGameController::startPanel);
  // The reflected StartGame takes no argument, so it goes through StartFromPanel, which passes
  // startPanel.
  r.Method("StartGame", &CrosswordGameController::StartFromPanel).Method("Restart", &CrosswordGameController::Restart);
}

}  // namespace games::scene::crossword
