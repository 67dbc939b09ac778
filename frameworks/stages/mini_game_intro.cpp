/*
 * Plays the spoken introduction and ends the intro stage when its button is pressed. IntroButton
 * finds its intro on wake and forwards the press to OnIntroEnded. That marks the stage completed,
 * which the controller's wait then sees.
 */
#include "frameworks/stages/mini_game_intro.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"

namespace frameworks::stages {

KL_REGISTER(MiniGameIntro)
KL_REGISTER(IntroButton)

void MiniGameIntro::Awake() {
  audioSource = GetComponent<engine::AudioSource>();
  // Adds a source when the object carries none, so PlayIntroAudio has something to play through.
  if (!audioSource) audioSource = gameObject()->AddComponent<engine::AudioSource>();
}

void MiniGameIntro::PlayIntroAudio() {
  core::localization::LocalizedAudio* audio = localizedIntroAudio.get();
  engine::AudioSource* source = audioSource.get();
  if (!audio || !source) return;
  source->clip = audio->GetCurrentLocaleValue();
  source->Play();
}

void MiniGameIntro::OnIntroEnded() {
  SkipStage();
  if (engine::AudioSource* source = audioSource.get()) source->Stop();
}

void IntroButton::Awake() {
  miniGameIntro = GetComponentInParent<MiniGameIntro>(true);
  auto* button = GetComponent<engine::Button>();
  if (!button) {
    engine::Log::Error("IntroButton on \"" + name() + "\" has no UI button");
    return;
  }
  // The listener may outlive this component, hence a reference tested at the press instead of a
  // bare this.
  engine::Ref<IntroButton> self(this);
  button->onClick.AddListener([self] {
    if (!self) return;
    if (MiniGameIntro* intro = self->miniGameIntro.get()) intro->OnIntroEnded();
  });
}

void MiniGameIntro::Reflect(engine::Reflector<MiniGameIntro>& r) {
  r.Field("localizedIntroAudio", &MiniGameIntro::localizedIntroAudio);
}

}  // namespace frameworks::stages
