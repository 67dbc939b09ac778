#pragma once
// Says its clip now and then: a random pause, the clip, another pause, for as long as the object
// is enabled. With a clip per language it says the one of the language current at each saying.
#include "core/localization/localized_audio.h"
#include "engine/audio/audio_source.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace games::tasks::additional {

class ElementVoice : public engine::Behaviour {
  KL_COMPONENT(ElementVoice, engine::Behaviour)

 public:
  engine::Ref<engine::AudioClip> voice;
  engine::Ref<core::localization::LocalizedAudio> localizedVoice;  // optional; a missing language says `voice`
  engine::Vector2 randomDelay{};  // shortest and longest pause, seconds

  void Start() override;
  void OnDisable() override;

  static void Reflect(engine::Reflector<ElementVoice>& r);

  // The clip said now.
  engine::AudioClip* CurrentVoice() const;

 private:
  engine::Ref<engine::AudioSource> _source;
};

}  // namespace games::tasks::additional
