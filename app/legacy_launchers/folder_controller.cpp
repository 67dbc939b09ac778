/*
 * Measures each press by its duration and pointer movement, and on release asks LauncherController
 * to open the node if the product of the two is small. OnMouseDown resets the measurements, Update
 * adds to them frame by frame, and OnMouseUp judges them.
 */
#include "app/legacy_launchers/folder_controller.h"

#include <cmath>

#include "app/legacy_launchers/launcher_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/time/time.h"

namespace app::legacy_launchers {

KL_REGISTER(FolderController)

void FolderController::Awake() {
  innerFolders.clear();
  // Direct children only; deeper nodes belong to their own parent's list. LauncherController uses
  // positions in this list as folder ids.
  for (const auto& child : gameObject()->children())
    if (auto* f = child->GetComponent<FolderController>()) innerFolders.emplace_back(f);
}

void FolderController::Start() { startPos = transform()->position(); }

void FolderController::Update() {
  const float dt = static_cast<float>(engine::Time::deltaTime());
  // Runs between presses too; OnMouseDown zeroes it.
  timer += 10 * dt;
  if (!mouseDown) return;
  engine::Vector3 pos = engine::Input::mousePosition();
  // Steps are signed and weighted by frame time, so moving out and back at a steady frame rate
  // cancels out.
  distance += (pos - lastFrameMousePos) * dt;
  lastFrameMousePos = pos;
}

void FolderController::OnMouseDown() {
  timer = 0;
  mouseDown = true;
  distance = {0, 0, 0};
  lastFrameMousePos = engine::Input::mousePosition();
}

void FolderController::OnMouseUp() {
  if (!mouseDown) return;
  mouseDown = false;
  LauncherController* launcher = LauncherController::Instance.get();
  if (!launcher || launcher->inTask || launcher->mouseOnLine) return;
  // After 0.3 s the timer is 3. A 30 pixel move in one 0.02 s frame adds 0.6, and 3 x 0.6 = 1.8
  // opens the node; 50 pixels give 3 and count as a drag.
  if (timer * (std::abs(distance.x) + std::abs(distance.y)) > kTapLimit) return;  // a drag
  launcher->MoveToFolder(isGame, this);
}

void FolderController::Reflect(engine::Reflector<FolderController>& r) {
  r.Field("categoriesName", &FolderController::categoriesName)
      .Field("folderId", &FolderController::folderId)
      .Field("gamePath", &FolderController::gamePath)
      .Field("isGame", &FolderController::isGame)
      .Field("lessonData", &FolderController::lessonData);
}

}  // namespace app::legacy_launchers
