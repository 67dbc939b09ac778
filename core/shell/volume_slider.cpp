#include "core/shell/volume_slider.h"

#include "engine/audio/audio_listener.h"

namespace core::shell {

KL_REGISTER(VolumeSlider)

void VolumeSlider::Awake() {
  if (!slider) return;
  slider->setValue(engine::AudioListener::volume());
  // The slider's changes carry their value, which a content binding cannot pass on.
  engine::Ref<VolumeSlider> self(this);
  slider->onValueChanged.AddListener([self](float v) {
    if (self) self->ChangeVolume(v);
  });
}

void VolumeSlider::ChangeVolume(float volume) { engine::AudioListener::setVolume(volume); }

void VolumeSlider::Reflect(engine::Reflector<VolumeSlider>& r) {
  r.Field("slider", &VolumeSlider::slider);
  r.Method("ChangeVolume", &VolumeSlider::ChangeVolume);
}

}  // namespace core::shell
