#pragma once
// Plays one clip over whatever its source plays; called from interface and animation events.
#include "engine/audio/audio_source.h"
#include "engine/content/assets.h"
#include "engine/core/component.h"

namespace core::shell {

class AudioPlayEvent : public engine::Behaviour {
  KL_COMPONENT(AudioPlayEvent, engine::Behaviour)

 public:
  engine::Ref<engine::AudioSource> audio;
  engine::Ref<engine::AudioClip> clip;

  void Awake() override;
  void PlayAudio();

  static void Reflect(engine::Reflector<AudioPlayEvent>& r);
};

}  // namespace core::shell
