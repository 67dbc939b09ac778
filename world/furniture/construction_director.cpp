/*
 * Runs furniture placement with two states, nothing carried or one piece carried, kept in
 * isDragging and currentFurnitureController. Each Update lets TouchStep pick up, move or drop a
 * piece, then sends key presses to the held piece and matches the selection UI to it. Picking up
 * switches the piece's colliders off and lifts its mesh; Drop reverses both. HomeStuffController
 * turns the mode on and off by activating the director's object, which it finds through the static
 * Instance.
 */
#include "world/furniture/construction_director.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/events/event_system.h"
#include "engine/input/input.h"
#include "engine/physics/physics_3d.h"
#include "engine/render/sprite_renderer.h"
#include "world/furniture/furniture_save_and_load.h"
#include "world/input_camera/tap_to_go.h"

namespace world::furniture {

KL_REGISTER(ConstructionDirector)
KL_REGISTER(HomeStuffController)

namespace {
// Instance is static and would outlive a runtime reset, so a hook clears it. The comma expression
// gives the constant a value, which lets the hook be registered during static initialisation.
const bool kResetRegistered = (engine::Runtime::AddResetHook([] { ConstructionDirector::Instance = nullptr; }), true);
}

void ConstructionDirector::Reflect(engine::Reflector<ConstructionDirector>& r) {
  r.Field("cam", &ConstructionDirector::cam)
      .Field("ground", &ConstructionDirector::ground)
      .Field("FurnitureSelectUI", &ConstructionDirector::FurnitureSelectUI)
      .Field("touchReader", &ConstructionDirector::touchReader)
      .Field("furnitureLayerMask", &ConstructionDirector::furnitureLayerMask)
      .Method("RotateLeft", &ConstructionDirector::RotateLeft)
      .Method("RotateRight", &ConstructionDirector::RotateRight)
      .Method("SelectPrevMesh", &ConstructionDirector::SelectPrevMesh)
      .Method("SelectNextMesh", &ConstructionDirector::SelectNextMesh);
}

void ConstructionDirector::Awake() {
  Instance = this;
  // A level plane through the ground's position. Touch rays are intersected with it rather than
  // with the ground's colliders.
  if (const engine::Transform* g = ground.get()) groundPlane = Plane({0, 1, 0}, g->position());
  // The mode starts switched off. Instance is set before this, so the toggle can still find the
  // inactive director.
  gameObject()->SetActive(false);
  isDragging = false;
}

void ConstructionDirector::OnEnable() { touchSeen_ = false; }

void ConstructionDirector::Update() {
  // Runs first so that the keys and the UI below already see a piece picked up or dropped in this
  // frame.
  TouchStep();
  FurnitureController* piece = currentFurnitureController.get();
  if (piece) {
    if (engine::Input::GetKeyDown("q")) piece->RotateLeft();
    if (engine::Input::GetKeyDown("e")) piece->RotateRight();
    if (engine::Input::GetKeyDown("a")) piece->SelectPrevMesh();
    if (engine::Input::GetKeyDown("d")) piece->SelectNextMesh();
  }
  if (engine::GameObject* ui = FurnitureSelectUI.get(); ui && ui->activeSelf() != (piece != nullptr))
    ui->SetActive(piece != nullptr);
}

void ConstructionDirector::TouchStep() {
  // While a UI object is selected the whole step is skipped, so a carried piece stays where it is.
  if (const engine::EventSystem* es = engine::EventSystem::current(); es && es->currentSelectedGameObject()) return;
  // A frame without touches keeps the last touch, and the rest of the step works from it.
  if (const auto& touches = finger_.Read(); !touches.empty()) {
    touch = touches.front();
    touchSeen_ = true;
  }
  const engine::Camera* camera = cam.get();
  if (camera == nullptr || !touchSeen_) return;
  const engine::Ray ray = camera->ScreenPointToRay({touch.position.x, touch.position.y, 0});

  if (isDragging) {
    FurnitureController* piece = currentFurnitureController.get();
    if (piece == nullptr) {  // the carried piece is gone
      isDragging = false;
      if (engine::GameObject* reader = touchReader.get()) reader->SetActive(true);
      return;
    }
    if (touch.phase == engine::TouchPhase::Moved) {
      engine::Vector3 p = PlaneExtensions::RaycastPoint(groundPlane, ray) + dragShift;
      if (const engine::Transform* g = ground.get()) {
        const engine::Vector3 c = g->position();
        // Keeps the piece's origin in a square about the ground's centre: with the centre at x =
        // 2, x stays between -8.9 and 12.9.
        p.x = std::clamp(p.x, c.x - kHalfRange, c.x + kHalfRange);
        p.z = std::clamp(p.z, c.z - kHalfRange, c.z + kHalfRange);
      }
      // Dragging moves the piece level; its height stays what it was at pick-up.
      p.y = piece->transform()->position().y;
      piece->SetPosition(p);
    }
    // Tested on every carried frame, not just after a move, because the call also colours the
    // cells.
    const bool overlaps = piece->OverlapColored();
    if (touch.tapCount == 2 && !overlaps) Drop(*piece);
    return;
  }

  // Only a touch that has just begun picks a piece up, so a finger sliding onto one does not.
  if (touch.phase != engine::TouchPhase::Began) return;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(ray, hit, engine::Physics::Infinity, furnitureLayerMask)) return;
  FurnitureController* piece = hit.collider->GetComponentInParent<FurnitureController>();
  if (piece == nullptr) return;
  isDragging = true;
  if (engine::GameObject* reader = touchReader.get()) reader->SetActive(false);
  currentFurnitureController = piece;
  // The piece's own colliders must be off before OverlapColored runs, or its cells could find the
  // piece itself.
  piece->DisableColliders();
  piece->LiftMesh();
  // The gap between the piece's origin and the touched floor point, so the piece does not jump to
  // the finger. With the origin at x = 3 and the touch at 2.6 the shift is 0.4, and a touch at 5
  // puts the piece at 5.4.
  dragShift = piece->transform()->position() - PlaneExtensions::RaycastPoint(groundPlane, ray);
}

// The caller has already checked for overlap. LowerMesh also records the new place, in memory
// only; the file is written when construction mode is left.
void ConstructionDirector::Drop(FurnitureController& piece) {
  piece.EnableColliders();
  piece.LowerMesh();
  currentFurnitureController = nullptr;
  isDragging = false;
  if (engine::GameObject* reader = touchReader.get()) reader->SetActive(true);
}

void ConstructionDirector::RotateLeft() {
  if (auto* p = currentFurnitureController.get()) p->RotateLeft();
}
void ConstructionDirector::RotateRight() {
  if (auto* p = currentFurnitureController.get()) p->RotateRight();
}
void ConstructionDirector::SelectPrevMesh() {
  if (auto* p = currentFurnitureController.get()) p->SelectPrevMesh();
}
void ConstructionDirector::SelectNextMesh() {
  if (auto* p = currentFurnitureController.get()) p->SelectNextMesh();
}

void HomeStuffController::ToggleConstructionMode() {
  ConstructionDirector* director = ConstructionDirector::Instance.get();
  // Refused during a carry, since the piece would be left lifted and with its colliders off.
  if (director && director->isDragging) return;
  tapToGoStatus = !tapToGoStatus;
  if (auto* walker = world::input_camera::TapToGo::Instance().get()) walker->setEnabled(tapToGoStatus);
  if (engine::GameObject* marker = pointToMove.get())
    if (auto* sprite = marker->GetComponent<engine::SpriteRenderer>()) sprite->setEnabled(tapToGoStatus);
  // Walking being on again means construction has just ended, which is the moment to write the
  // layout to disk.
  if (tapToGoStatus) {
    if (FurnitureSaveAndLoad* s = FurnitureSaveAndLoad::Instance.get()) s->SaveAllFurniture();
  }
  if (director == nullptr) return;
  // Read before the switch. The director deactivates itself in Awake while tapToGoStatus starts
  // true, so the first toggle stops walking and starts construction.
  const bool on = !director->gameObject()->activeSelf();
  director->gameObject()->SetActive(on);
  if (engine::GameObject* t = constructionTutorial.get()) t->SetActive(on);
  if (engine::GameObject* g = constructionGrid.get()) g->SetActive(on);
}

void HomeStuffController::ToggleWalls() {
  if (engine::GameObject* w = wallsParent.get()) w->SetActive(!w->activeSelf());
}

void HomeStuffController::Reflect(engine::Reflector<HomeStuffController>& r) {
  r.Field("wallsParent", &HomeStuffController::wallsParent)
      .Field("constructionTutorial", &HomeStuffController::constructionTutorial)
      .Field("constructionGrid", &HomeStuffController::constructionGrid)
      .Field("pointToMove", &HomeStuffController::pointToMove)
      .Method("ToggleConstructionMode", &HomeStuffController::ToggleConstructionMode)
      .Method("ToggleWalls", &HomeStuffController::ToggleWalls);
}

}  // namespace world::furniture
