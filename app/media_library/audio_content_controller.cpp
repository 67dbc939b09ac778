/*
 * Registers the audio page's two components and names their fields for the reflector; the
 * components have no behaviour of their own, and AudioContent fills and reads them.
 */
#include "app/media_library/audio_content_controller.h"

namespace app::media_library {
KL_REGISTER(AudioContentController)
KL_REGISTER(AudioPlayerContentController)

void AudioContentController::Reflect(engine::Reflector<AudioContentController>& r) {
  // OpenPage puts the track rows under audioContentHolder; without it the page opens with no rows.
  r.Field("name", &AudioContentController::name)
      .Field("description", &AudioContentController::description)
      .Field("author", &AudioContentController::author)
      .Field("cover", &AudioContentController::cover)
      .Field("audioContentHolder", &AudioContentController::audioContentHolder);
}

void AudioPlayerContentController::Reflect(engine::Reflector<AudioPlayerContentController>& r) {
  // PlayTrack needs both Loader and AudioPlayer and returns without playing if either is empty.
  r.Field("name", &AudioPlayerContentController::name)
      .Field("description", &AudioPlayerContentController::description)
      .Field("cover", &AudioPlayerContentController::cover)
      .Field("volume", &AudioPlayerContentController::volume)
      .Field("Loader", &AudioPlayerContentController::Loader)
      .Field("AudioPlayer", &AudioPlayerContentController::AudioPlayer);
}

}  // namespace app::media_library
