/*
 * Takes the player through the boards in order. Start builds them all and hides all but the first.
 * When a board is solved, the routine started by its Level awaits PlayParticle and then calls
 * CurrentLevelCompleted, which raises currentLevel and either switches boards or shows the
 * finished objects. After the last board currentLevel equals the number of levels, which marks the
 * task as complete and makes CurrentLevel return null.
 */
#include "games/scene/sudoku/sudoku_game_controller.h"

#include "engine/async/awaitables.h"
#include "engine/content/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "games/scene/sudoku/particle_move_spiral.h"

namespace games::scene::sudoku {

KL_REGISTER(SudokuGameController)

engine::Ref<SudokuGameController> SudokuGameController::Instance;

void SudokuGameController::Awake() {
  if (!Instance) Instance = engine::Ref<SudokuGameController>(this);
}

void SudokuGameController::OnDestroy() {
  // A controller that was not taken as the instance must not clear it when it goes.
  if (Instance.get() == this) Instance = {};
}

void SudokuGameController::Start() {
  currentLevel = 0;
  if (finishedObjects) finishedObjects->SetActive(false);
  if (!cellTemplate || !boardTemplate) {
    engine::Log::Error("SudokuGameController: " + gameObject()->name() + " lacks its cell or board template");
    return;
  }
  for (size_t k = 0; k < levels.size(); ++k) levels[k].Init(this, static_cast<int>(k));
  // Hiding comes after Init, which creates the parent object that DisableLevel switches off.
  for (size_t k = 1; k < levels.size(); ++k) levels[k].DisableLevel();
}

Level* SudokuGameController::CurrentLevel() {
  if (currentLevel < 0 || currentLevel >= static_cast<int>(levels.size())) return nullptr;
  return &levels[static_cast<size_t>(currentLevel)];
}

engine::GameObject* SudokuGameController::Create(const engine::GameObject* ob) {
  if (!ob) return nullptr;
  engine::GameObject* copy = engine::Instantiate(ob);
  // The copy is switched on even if the template itself stands inactive.
  copy->SetActive(true);
  return copy;
}

engine::Ref<engine::Sprite> SudokuGameController::SpriteOf(CellTypeEnum type) const {
  const auto k = static_cast<size_t>(type);
  // Kinds 1 to 4 have their own picture; a kind of 7 would get picture 0.
  const size_t index = k >= 1 && k <= 4 ? k : 0;
  if (index < typeSprites.size()) return typeSprites[index];
  engine::Log::Error("SudokuGameController: no picture for kind " + std::to_string(index));
  return {};
}

engine::Task<void> SudokuGameController::PlayParticle() {
  engine::Ref<engine::ParticleSystem> ps = _particleSystem;
  if (!ps) co_return;
  ps->Play();
  if (auto* spiral = ps->gameObject()->GetComponent<ParticleMoveSpiral>()) spiral->RunParticle();
  co_await engine::WaitForSeconds(ps->duration);
  // The particle system may have been destroyed during the wait, so it is tested again.
  if (!ps) co_return;
  ps->Stop();
  ps->Clear();
  // The spiral has moved the object away; the next board's particles start from the origin again.
  ps->transform()->setPosition({0, 0, 0});
}

void SudokuGameController::CurrentLevelCompleted() {
  ++currentLevel;
  if (currentLevel < static_cast<int>(levels.size()))
    NextLevel();
  else
    TaskCompleted();
}

void SudokuGameController::NextLevel() {
  // currentLevel has already been raised, so the board just solved is one below it.
  levels[static_cast<size_t>(currentLevel - 1)].DisableLevel();
  levels[static_cast<size_t>(currentLevel)].EnableLevel();
}

void SudokuGameController::TaskCompleted() {
  if (!levels.empty()) levels.back().DisableLevel();
  if (finishedObjects) finishedObjects->SetActive(true);
}

void SudokuGameController::Reflect(engine::Reflector<SudokuGameController>& r) {
  r.Field("typeSprites", &SudokuGameController::typeSprites)
      .Field("cellTemplate", &SudokuGameController::cellTemplate)
      .Field("boardTemplate", &SudokuGameController::boardTemplate)
      .Field("levels", &SudokuGameController::levels)
      .Field("_particleSystem", &SudokuGameController::_particleSystem)
      .Field("finishedObjects", &SudokuGameController::finishedObjects);
}

}  // namespace games::scene::sudoku
