#pragma once
// The global volume on a slider.
#include "engine/core/component.h"
#include "engine/ui/slider.h"

namespace core::shell {

class VolumeSlider : public engine::Behaviour {
  KL_COMPONENT(VolumeSlider, engine::Behaviour)

 public:
  engine::Ref<engine::Slider> slider;

  void Awake() override;
  // Follows the slider's value changes.
  void ChangeVolume(float volume);

  static void Reflect(engine::Reflector<VolumeSlider>& r);
};

}  // namespace core::shell
