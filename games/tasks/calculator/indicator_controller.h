#pragma once
// The light beside the typed answer: dark while the answer can still come right, coloured
// otherwise.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/image.h"

namespace games::tasks::calculator {

class IndicatorController : public engine::Behaviour {
  KL_COMPONENT(IndicatorController, engine::Behaviour)

 public:
  engine::Color IndicatorColorON{1, 1, 1, 1};
  engine::Color IndicatorColorOff{0.25f, 0.25f, 0.3f, 1};
  engine::Ref<engine::Image> spriteRenderer;

  void Awake() override;
  void TurnOn(engine::Color color);
  void TurnOn();
  void TurnOff();
  void ChangeOnColor(engine::Color newColor);
  void ChangeOffColor(engine::Color newColor);
  engine::Color color() const;

  static void Reflect(engine::Reflector<IndicatorController>& r);

 private:
  void Paint(engine::Color c);
};

}  // namespace games::tasks::calculator
