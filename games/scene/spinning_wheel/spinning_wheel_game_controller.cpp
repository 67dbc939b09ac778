/*
 * Keeps the state of the round: the positions still unanswered, and the object and position under
 * the pointer. Awake fills the list from the wheel's children. After that the buttons take turns:
 * a spin switches the spin button off and ends with the options on, and a right option switches
 * them back. Each right answer shortens the list, and an empty list ends the game.
 */
#include "games/scene/spinning_wheel/spinning_wheel_game_controller.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "games/scene/queue_handover.h"

namespace games::scene::spinning_wheel {

KL_REGISTER(SpinningWheelGameController)

engine::Ref<SpinningWheelGameController> SpinningWheelGameController::Instance;

void SpinningWheelGameController::Awake() {
  Instance = engine::Ref<SpinningWheelGameController>(this);
  InstallNumbers();
}

void SpinningWheelGameController::Start() {
  _currentPosition = 0;
  SetOptionButtonsInteractable(false);
  if (UIELements) UIELements->SetActive(true);
}

void SpinningWheelGameController::InstallNumbers() {
  // Clearing first keeps a repeated call from listing positions twice.
  numbers.clear();
  if (!_objectsParent) {
    engine::Log::Error("SpinningWheelGameController: " + gameObject()->name() + " has no wheel objects");
    return;
  }
  engine::Transform* parent = _objectsParent->transform();
  for (size_t i = 0; i < parent->childCount(); ++i)
    if (auto* o = parent->GetChild(i)->gameObject()->GetComponent<ObjectIdentifier>()) numbers.push_back(o->GetPosition());
}

int SpinningWheelGameController::GetObjectsCount() const {
  // Answered objects still count, as the wheel divides the full circle by this number;
  // GetObjectsListCount gives the unanswered ones.
  return _objectsParent ? static_cast<int>(_objectsParent->childCount()) : 0;
}

int SpinningWheelGameController::GetPositionFromListByIndex(int index) const {
  if (index < 0 || index >= static_cast<int>(numbers.size())) return 0;
  return numbers[static_cast<size_t>(index)];
}

void SpinningWheelGameController::SetOptionButtonsInteractable(bool value) {
  for (const auto& b : OptionButtons)
    if (b) b->setInteractable(value);
}

void SpinningWheelGameController::SetSpinButtonInteractable(bool value) {
  if (SpinButton) SpinButton->setInteractable(value);
}

// Drops every entry equal to the current position; if there is none, the list stays as it is.
void SpinningWheelGameController::RemoveCurrentPositionFromList() { std::erase(numbers, _currentPosition); }

void SpinningWheelGameController::ChooseOptionButtonClick(int option) {
  // A wrong option changes nothing: the buttons stay on and the player can try again.
  if (!currentObject || option != currentObject->GetCorrectMatch()) return;
  // Options count from 1, so option 3 shows OptionImages[2]. A missing picture is logged, but the
  // answer still counts.
  if (option >= 1 && option <= static_cast<int>(OptionImages.size()))
    currentObject->SetCurrentObjectOption(OptionImages[static_cast<size_t>(option - 1)]);
  else
    engine::Log::Error("SpinningWheelGameController: no picture for option " + std::to_string(option));
  SetOptionButtonsInteractable(false);
  RemoveCurrentPositionFromList();
  // Tested after the removal, so the last answer finds the list empty and the spin button stays
  // off.
  if (numbers.empty())
    TaskCompleted();
  else
    SetSpinButtonInteractable(true);
}

void SpinningWheelGameController::TaskCompleted() {
  ReportToQueue(this, "SpinningWheelGameController");
  if (UIELements) UIELements->SetActive(false);
}

void SpinningWheelGameController::Reflect(engine::Reflector<SpinningWheelGameController>& r) {
  r.Field("_objectsParent", &SpinningWheelGameController::_objectsParent)
      .Field("_spinningWheel", &SpinningWheelGameController::_spinningWheel)
      .Field("SpinButton", &SpinningWheelGameController::SpinButton)
      .Field("OptionButtons", &SpinningWheelGameController::OptionButtons)
      .Field("OptionImages", &SpinningWheelGameController::OptionImages)
      .Field("UIELements", &SpinningWheelGameController::UIELements);
  r.Method("ChooseOptionButtonClick", &SpinningWheelGameController::ChooseOptionButtonClick);
}

}  // namespace games::scene::spinning_wheel
