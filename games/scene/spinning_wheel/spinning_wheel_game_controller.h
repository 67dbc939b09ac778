#pragma once
// The spinning-wheel game of the game queue: spin, then press the option that matches the object
// under the pointer; a right option shows its picture there. When every object is answered the
// game reports to the queue and hides its controls.
#include <vector>

#include "engine/content/assets.h"
#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "frameworks/sequencers/i_task.h"
#include "games/scene/spinning_wheel/object_identifier.h"
#include "games/scene/spinning_wheel/spinning_wheel_controller.h"

namespace games::scene::spinning_wheel {

class SpinningWheelGameController : public engine::Behaviour, public frameworks::sequencers::ITask {
  KL_COMPONENT(SpinningWheelGameController, engine::Behaviour)

 public:
  // The controller that woke last; reads as gone once it is.
  static engine::Ref<SpinningWheelGameController> Instance;

  engine::Ref<engine::GameObject> _objectsParent;
  engine::Ref<SpinningWheelController> _spinningWheel;
  engine::Ref<engine::Button> SpinButton;
  std::vector<engine::Ref<engine::Button>> OptionButtons;
  std::vector<engine::Ref<engine::Sprite>> OptionImages;  // option k shows OptionImages[k - 1]
  engine::Ref<engine::GameObject> UIELements;

  std::vector<int> numbers;  // positions not yet answered
  int _currentPosition = 0;
  engine::Ref<ObjectIdentifier> currentObject;

  void Awake() override;
  void Start() override;
  void InstallNumbers();
  void ChooseOptionButtonClick(int option);
  int GetObjectsCount() const;
  int GetObjectsListCount() const { return static_cast<int>(numbers.size()); }
  int GetPositionFromListByIndex(int index) const;
  void SetOptionButtonsInteractable(bool value);
  void SetSpinButtonInteractable(bool value);
  void RemoveCurrentPositionFromList();
  void SetCurrentObject(ObjectIdentifier* ob) { currentObject = engine::Ref<ObjectIdentifier>(ob); }
  void SetCurrentPosition(int newPos) { _currentPosition = newPos; }
  int GetCurrentPosition() const { return _currentPosition; }
  bool CheckTaskComplete() override { return numbers.empty(); }
  void TaskCompleted();

  static void Reflect(engine::Reflector<SpinningWheelGameController>& r);
};

}  // namespace games::scene::spinning_wheel
