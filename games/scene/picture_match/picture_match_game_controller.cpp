/*
 * Builds every puzzle at start but leaves only the current one active. Tiles call CheckCurrentGame
 * through Instance after each picture change; the first success sets solved_, plays the particles
 * and schedules the finished page.
 */
#include "games/scene/picture_match/picture_match_game_controller.h"

#include <fmt/format.h>

#include "engine/async/awaitables.h"
#include "engine/core/transform.h"

namespace games::scene::picture_match {

KL_REGISTER(PictureMatchGameController)

engine::Ref<PictureMatchGameController> PictureMatchGameController::Instance;

void PictureMatchGameController::Start() {
  // Set before SetupGame, since the tiles find their controller through it. A later controller
  // does not replace a live one.
  if (!Instance) Instance = engine::Ref<PictureMatchGameController>(this);
  if (UIElements) UIElements->SetActive(true);
  if (finishedObjects) finishedObjects->SetActive(false);
  SetupGame();
}

void PictureMatchGameController::OnDestroy() {
  // A controller that never became the Instance must not clear the one in use.
  if (Instance.get() == this) Instance = {};
}

void PictureMatchGameController::SetupGame() {
  for (size_t g = 0; g < Games.size(); ++g) {
    engine::GameObject* holder =
        engine::GameObject::Attach(engine::GameObject::CreateDetached(fmt::format("Picture Match {0}", g)), gameObject());
    Games[g].SetupShapes(this);
    if (engine::GameObject* shapes = Games[g].GetPiecesParentObject()) shapes->SetParent(holder, true);
    // Tiles of the other puzzles are built too, but stay hidden under inactive holders.
    holder->SetActive(static_cast<int>(g) == _currentGame);
  }
}

void PictureMatchGameController::CheckCurrentGame() {
  // Once solved, later calls stop here, so the particles and the page are not triggered twice. The
  // range test also covers an empty Games list.
  if (solved_ || _currentGame < 0 || _currentGame >= static_cast<int>(Games.size())) return;
  if (!Games[static_cast<size_t>(_currentGame)].CheckTaskComplete()) return;
  solved_ = true;
  if (_particleSystem) _particleSystem->Play();
  TaskCompleted();
}

void PictureMatchGameController::TaskCompleted() {
  StartRoutine([this]() -> engine::Task<void> {
    // Holds the page back for 1.5 seconds after the particles start.
    co_await engine::WaitForSeconds(1.5);
    if (finishedObjects) finishedObjects->SetActive(true);
  });
}

void PictureMatchGameController::Reflect(engine::Reflector<PictureMatchGameController>& r) {
  r.Field("Games", &PictureMatchGameController::Games)
      .Field("_pieces", &PictureMatchGameController::_pieces)
      .Field("_particleSystem", &PictureMatchGameController::_particleSystem)
      .Field("UIElements", &PictureMatchGameController::UIElements)
      .Field("finishedObjects", &PictureMatchGameController::finishedObjects);
}

}  // namespace games::scene::picture_match
