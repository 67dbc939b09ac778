/*
 * Starts the first track through the loader's current list and hides the button once the page's
 * player has a clip.
 */
#include "app/media_library/audio_first_download_button.h"

#include "app/media_library/audio_content.h"
#include "app/media_library/sng_content_loader.h"

namespace app::media_library {

KL_REGISTER(audioFirstDownloadButton)

// The page's own player (there is one per audio page).
void audioFirstDownloadButton::Awake() { audioPlayer = GetComponentInParent<engine::AudioStreamPlayer>(true); }

void audioFirstDownloadButton::OnClick() {
  sngContentLoader* loader = sngContentLoader::Instance().get();
  if (!loader) return;
  // The current list may be of another kind; the cast then gives null and the press does nothing.
  if (auto* audio = dynamic_cast<AudioContent*>(loader->content.get())) audio->LoadFirstAudio();
}

void audioFirstDownloadButton::Update() {
  // Checked every frame because a press on a track row can load a clip too.
  if (engine::AudioStreamPlayer* p = audioPlayer.get(); p && p->HasLoadedClip()) gameObject()->SetActive(false);
}

void audioFirstDownloadButton::Reflect(engine::Reflector<audioFirstDownloadButton>& r) {
  r.Method("OnClick", &audioFirstDownloadButton::OnClick);
}

}  // namespace app::media_library
