/*
 * Runs the lesson from the intro to the repeat panel. StartGame enters Init, which has the spots
 * drawn, builds every level as an inactive object and opens the first one through NextLevel.
 * Levels come back through Instance to copy templates, start routines and score, and they call
 * NextLevel once their closing animation is over. After the last level the repeat panel scales in,
 * and RepeatGame scales it out and enters Init again.
 */
#include "games/scene/sequence_move/sequence_move_game_controller.h"

#include "core/lesson_stats/lesson_statistic.h"
#include "core/lesson_stats/server_requests.h"
#include "engine/async/awaitables.h"
#include "engine/content/instantiate.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "frameworks/utility/animation_utility.h"
#include "games/scene/sequence_move/sequence_move_random.h"

namespace games::scene::sequence_move {

KL_REGISTER(SequenceMoveGameController)

using frameworks::utility::AnimationUtility;

engine::Ref<SequenceMoveGameController> SequenceMoveGameController::Instance;

SequenceMoveGameController::SequenceMoveGameController() : RandomHolder({std::make_shared<SequenceMoveRandom>()}) {}

void SequenceMoveGameController::Awake() {
  if (Instance && Instance.get() != this) engine::Destroy(Instance->gameObject());
  Instance = engine::Ref<SequenceMoveGameController>(this);
}

void SequenceMoveGameController::OnDestroy() {
  // A replaced controller may be torn down after the newer one has taken Instance, so only the
  // present holder clears it.
  if (Instance.get() == this) Instance = {};
}

void SequenceMoveGameController::OnApplicationPause(bool) { frameworks::lesson_hooks::StandardLessonHooks::OnApplicationPause(); }

void SequenceMoveGameController::StartGame() {
  if (introParent) introParent->SetActive(false);
  if (background) background->SetActive(true);
  Init();
}

// The order matters: the randomiser needs the level list before it draws, and InitializeGame
// builds one spot for each drawn position. currentLevel starts at -1 because NextLevel increments
// before it opens a level.
void SequenceMoveGameController::Init() {
  currentLevel = -1;
  // The randomiser keeps a plain pointer to the list owned here. Entries of other types are passed
  // over by the cast.
  for (const auto& r : RandomHolder.randoms)
    if (auto* s = dynamic_cast<SequenceMoveRandom*>(r.get())) s->_levels = &SequenceMoveGames;
  RandomHolder.Randomize();
  InitializeGame();
  core::lesson_stats::LessonStatistic::SetStartLessonTime();
  NextLevel();
}

void SequenceMoveGameController::InitializeGame() {
  for (size_t i = 0; i < SequenceMoveGames.size(); ++i) {
    SequenceMoveConstructorScript& level = SequenceMoveGames[i];
    if (level.levelObject) engine::Destroy(level.levelObject.get());  // a repeat drops what is left
    level.Initialize();
    level.levelObject->setName("Level " + std::to_string(i + 1));
    level.levelObject->SetParent(gameObject(), false);
    // The copies inside are already active, so the inactive parent is what keeps a level hidden
    // until NextLevel reaches it.
    level.levelObject->SetActive(false);
  }
}

// Gives null before the first level (-1) and after the last (index equal to the size), so callers
// must check. The pointer leads into SequenceMoveGames and holds only while that vector is not
// resized.
SequenceMoveConstructorScript* SequenceMoveGameController::GetCurrentLevel() {
  if (currentLevel < 0 || currentLevel >= static_cast<int>(SequenceMoveGames.size())) return nullptr;
  return &SequenceMoveGames[static_cast<size_t>(currentLevel)];
}

engine::GameObject* SequenceMoveGameController::CreateInstance(const engine::GameObject* ob) {
  if (!ob) return nullptr;
  engine::GameObject* copy = engine::Instantiate(ob);
  copy->SetActive(true);
  return copy;
}

void SequenceMoveGameController::NextLevel() {
  ++currentLevel;
  // With three levels, the call that raises currentLevel from 2 to 3 ends the lesson. An empty
  // list ends it on the first call, since -1 becomes 0.
  if (currentLevel == static_cast<int>(SequenceMoveGames.size())) {
    RegisterLessonEnd();
    TaskCompleted();
    return;
  }
  SequenceMoveConstructorScript* level = GetCurrentLevel();
  if (!level || !level->levelObject) return;
  level->levelObject->SetActive(true);
  for (size_t i = 0; i < level->levelObject->childCount(); ++i) {
    engine::Ref<engine::GameObject> child(level->levelObject->GetChild(i));
    // The scale is read before the routine starts to change it, as it is the size to grow back to.
    // The routines are not awaited, so all children grow together.
    const float to = child->transform()->localScale().x;
    StartRoutine([child, to]() -> engine::Task<void> { co_await AnimationUtility::ScaleIn(child, 1, {}, to, 0.01f); });
  }
}

void SequenceMoveGameController::TaskCompleted() {
  if (!RepeatParent) return;
  RepeatParent->SetActive(true);
  StartRoutine([this]() -> engine::Task<void> { co_await AnimationUtility::ScaleIn(RepeatParent, 1, {}, 1, 0); });
}

void SequenceMoveGameController::RepeatGame() {
  StartRoutine([this]() -> engine::Task<void> {
    if (RepeatParent) co_await AnimationUtility::ScaleOut(RepeatParent, 1, {}, 1);
    // The panel is tested again because it may have been destroyed during the wait. Init comes
    // last, so the new run starts with the panel hidden.
    if (RepeatParent) RepeatParent->SetActive(false);
    Init();
  });
}

void SequenceMoveGameController::Reflect(engine::Reflector<SequenceMoveGameController>& r) {
  r.Field("RepeatParent", &SequenceMoveGameController::RepeatParent)
      .Field("SequenceMoveGames", &SequenceMoveGameController::SequenceMoveGames)
      .Field("background", &SequenceMoveGameController::background)
      .Field("introParent", &SequenceMoveGameController::introParent);
  r.Method("StartGame", &SequenceMoveGameController::StartGame);
  r.Method("RepeatGame", &SequenceMoveGameController::RepeatGame);
}

}  // namespace games::scene::sequence_move
