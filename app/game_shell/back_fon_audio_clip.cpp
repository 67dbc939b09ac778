/*
 * Connects the music button to the AudioController above it in the hierarchy. A press swaps the
 * icon and flips the mute together, and pointer events change only the icon's opacity.
 */
#include "app/game_shell/back_fon_audio_clip.h"

#include "engine/core/while_alive.h"
#include "engine/core/log.h"

namespace app::game_shell {

KL_REGISTER(BackFonAudioClip)

void BackFonAudioClip::Awake() {
  image_ = GetComponent<engine::Image>();
  gameSoundButton_ = GetComponent<engine::Button>();
  audioController_ = GetComponentInParent<AudioController>(true);
  if (engine::Button* button = gameSoundButton_.get())
    button->onClick.AddListener(engine::WhileAlive(this, &BackFonAudioClip::OnPressed));
  else
    engine::Log::Error("BackFonAudioClip: no button on its object");
}

void BackFonAudioClip::OnPressed() {
  AudioController* controller = audioController_.get();
  // A press before the game starts changes neither icon nor mute, which keeps the two in step.
  if (!controller || !controller->inGame) return;
  // The replaced icon is kept in the member, so the next press brings it back.
  if (engine::Image* image = image_.get()) std::swap(image->sprite, sprite);
  controller->MuteUnmuteGameSounds();
}

void BackFonAudioClip::SetAlpha(float alpha) {
  if (engine::Image* image = image_.get()) image->color.a = alpha;
}

void BackFonAudioClip::OnPointerEnter(const engine::PointerEventData&) { SetAlpha(1.0f); }
// The dimmed value applies only after a first exit; until a pointer event the image keeps its own
// alpha.
void BackFonAudioClip::OnPointerExit(const engine::PointerEventData&) { SetAlpha(0.75f); }

void BackFonAudioClip::Reflect(engine::Reflector<BackFonAudioClip>& r) { r.Field("sprite", &BackFonAudioClip::sprite); }

}  // namespace app::game_shell
