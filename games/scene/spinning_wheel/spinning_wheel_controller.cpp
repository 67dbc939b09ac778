/*
 * Turns the wheel. Spin draws a target from the positions the game controller still lists and
 * fixes the angle to travel; FixedUpdate then plays that turn out from the start angle and unlocks
 * the option buttons at the end. The wheel does not record where it stopped; the rim objects'
 * triggers report that to the game controller.
 */
#include "games/scene/spinning_wheel/spinning_wheel_controller.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/time/time.h"
#include "games/scene/spinning_wheel/spinning_wheel_game_controller.h"

namespace games::scene::spinning_wheel {

KL_REGISTER(SpinningWheelController)

float SpinAngle(int objectCount, int current, int target) {
  if (objectCount <= 0) return 0;
  const float perItem = 360.f / static_cast<float>(objectCount);
  // With 8 objects, current 2 and target 5, the steps are 8 + 2 - 5 = 5, so the turn is 5 * 45 +
  // 360 = 585 degrees. Adding the count keeps the steps positive when target is the larger.
  return perItem * static_cast<float>(objectCount + current - target) + 360.f;
}

namespace {
SpinningWheelGameController* Game() { return SpinningWheelGameController::Instance.get(); }

// A curve without keys falls back to an even turn.
float CurveAt(const engine::AnimationCurve& curve, float t) { return curve.length() == 0 ? t : curve.Evaluate(t); }
}  // namespace

void SpinningWheelController::Start() {
  _isSpinning = false;
  _timer = 0;
  const int count = Game() ? Game()->GetObjectsCount() : 0;
  if (count <= 0) engine::Log::Error("SpinningWheelController: " + gameObject()->name() + " has no objects on its rim");
  _anglePerItem = count > 0 ? 360.f / static_cast<float>(count) : 0.f;
}

void SpinningWheelController::Spin() {
  SpinningWheelGameController* game = Game();
  // A second start in mid-turn would take a passing angle as _startAngle.
  if (!game || _isSpinning || game->GetObjectsListCount() == 0) return;
  game->SetSpinButtonInteractable(false);
  // Rim objects passing the pointer keep changing the current object, so no answer is taken until
  // the wheel rests.
  game->SetOptionButtonsInteractable(false);
  _randomTime = engine::Random::Range(5, 6);
  _itemNumber = engine::Random::Range(0, game->GetObjectsListCount());
  const int target = game->GetPositionFromListByIndex(_itemNumber);
  const int current = game->GetCurrentPosition();
  const int count = game->GetObjectsCount();
  engine::Log::Info(fmt::format("target: {0} cur: {1} distance: {2}", target, current, count + current - target));
  _maxAngle = SpinAngle(count, current, target);
  _startAngle = transform()->eulerAngles().z;
  _isSpinning = true;
}

void SpinningWheelController::FixedUpdate() {
  if (!_isSpinning) return;
  const float length = static_cast<float>(_randomTime > 0 ? _randomTime : 1);
  if (_timer < length) {
    transform()->setEulerAngles({0, 0, _startAngle + _maxAngle * CurveAt(_spinAnimationCurve, _timer / length)});
    _timer += static_cast<float>(engine::Time::fixedDeltaTime());
    return;
  }
  // The timer rarely hits the length exactly, so the last step sets the curve's end value itself.
  transform()->setEulerAngles({0, 0, _startAngle + _maxAngle * CurveAt(_spinAnimationCurve, 1)});
  if (SpinningWheelGameController* game = Game()) game->SetOptionButtonsInteractable(true);
  _isSpinning = false;
  _timer = 0;
}

void SpinningWheelController::Reflect(engine::Reflector<SpinningWheelController>& r) {
  r.Field("_spinAnimationCurve", &SpinningWheelController::_spinAnimationCurve);
  r.Method("Spin", &SpinningWheelController::Spin);
}

}  // namespace games::scene::spinning_wheel
