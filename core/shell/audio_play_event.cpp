#include "core/shell/audio_play_event.h"

#include "engine/core/log.h"

namespace core::shell {

KL_REGISTER(AudioPlayEvent)

void AudioPlayEvent::Awake() { audio = GetComponentInChildren<engine::AudioSource>(true); }

void AudioPlayEvent::PlayAudio() {
  if (!audio) {
    engine::Log::Warningf("AudioPlayEvent on '{}' has no audio source", name());
    return;
  }
  audio->PlayOneShot(clip);
}

}  // namespace core::shell
