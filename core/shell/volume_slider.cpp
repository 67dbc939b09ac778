#include "core/shell/volume_slider.h"

#include "engine/audio/audio_listener.h"

namespace core::shell {

KL_REGISTER(VolumeSlider)

void VolumeSlider::Awake() {
  if (slider) slider->setValue(engine::AudioListener::volume());
}

void VolumeSlider::ChangeVolume(float volume) { engine::AudioListener::setVolume(volume); }

}  // namespace core::shell
