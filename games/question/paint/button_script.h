#pragma once
// The Help button of colour-the-regions: shows the finished picture for a moment.
#include <cstdint>
#include <optional>

#include "engine/content/assets.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/button.h"

namespace games::question::paint {

class ButtonScript : public engine::Behaviour {
  KL_COMPONENT(ButtonScript, engine::Behaviour)

 public:
  engine::Ref<engine::Button> helpButton;
  engine::Ref<engine::Sprite> helpImage;
  engine::Vector2 helpImagePosition{0, 0};
  engine::Ref<engine::GameObject> _spriteGo;

  void StartFunc();
  void ShowHint();
  void OnDestroy() override;

  static void Reflect(engine::Reflector<ButtonScript>&) {}

 private:
  engine::Task<void> Hint();
  std::optional<uint64_t> listener_;  // the hint action on the Help button
};

}  // namespace games::question::paint
