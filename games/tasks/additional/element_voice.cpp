/*
 * Adds its own audio source and runs one endless routine on it: draw a pause, wait, choose the
 * clip, play it and wait for its length. Disabling the component stops the routine.
 */
#include "games/tasks/additional/element_voice.h"

#include <algorithm>

#include "engine/async/awaitables.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"

namespace games::tasks::additional {

KL_REGISTER(ElementVoice)

void ElementVoice::Start() {
  _source = gameObject()->AddComponent<engine::AudioSource>();
  // Playback is left to the routine, so the first saying also comes after a pause.
  _source->playOnAwake = false;
  _source->clip = engine::Ref<engine::AudioClip>(CurrentVoice());
  StartRoutine([this]() -> engine::Task<void> {
    for (;;) {
      // The two delays may be given in either order: (5, 2) also draws from 2 to 5 seconds.
      const float lo = std::min(randomDelay.x, randomDelay.y), hi = std::max(randomDelay.x, randomDelay.y);
      co_await engine::WaitForSeconds(engine::Random::Range(lo, hi));
      if (!_source) co_return;
      // Chosen anew at each saying, so a language change takes effect at the next one.
      engine::AudioClip* clip = CurrentVoice();
      _source->clip = engine::Ref<engine::AudioClip>(clip);
      _source->Play();
      const float length = clip ? clip->length : 0.f;
      // A clip of no length would spin without a pause: wait a frame at least.
      if (length > 0)
        co_await engine::WaitForSeconds(length);
      else
        co_await engine::NextFrame();
    }
  });
}

engine::AudioClip* ElementVoice::CurrentVoice() const {
  // The localized clip comes first; without one for the current language the plain voice is used,
  // which may itself be null.
  if (localizedVoice)
    if (engine::AudioClip* clip = localizedVoice->GetCurrentLocaleValue()) return clip;
  return voice.get();
}

void ElementVoice::OnDisable() { StopAllRoutines(); }

void ElementVoice::Reflect(engine::Reflector<ElementVoice>& r) {
  r.Field("voice", &ElementVoice::voice);
  r.Field("randomDelay", &ElementVoice::randomDelay);
  r.Field("localizedVoice", &ElementVoice::localizedVoice);
}

}  // namespace games::tasks::additional
