/*
 * Plays a lesson's three sounds through three audio sources: intro speech, looping music and final
 * speech. OnInstantiate must run after the clips are assigned and before anything is played, since
 * it finds the sources and hands them their clips. Each later call checks its source first, so a
 * missing one leaves that sound silent.
 */
#include "app/game_shell/audio_controller.h"

#include "engine/async/awaitables.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/screen.h"

namespace app::game_shell {

KL_REGISTER(AudioController)

namespace {
// Gives null both for a missing child and for a child without a source.
engine::AudioSource* SourceOnChild(engine::GameObject* g, size_t index) {
  if (index >= g->childCount()) return nullptr;
  return g->GetChild(index)->GetComponent<engine::AudioSource>();
}
}  // namespace

float AudioController::PositionX(int screenWidth, int screenHeight) {
  // 32-bit floats throughout; 1.7777778 is 16:9.
  const float aspect = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
  // Half the sum of the two aspects, scaled. At 16:9 this is 1.7777778 * 520.3125 = 925; at 4:3 it
  // is about 809.4.
  return (aspect + 1.7777778f) * 520.3125f * 0.5f;
}

void AudioController::OnInstantiate() {
  transform()->setLocalPosition({PositionX(engine::Screen::width(), engine::Screen::height()), -400.0f, 0.0f});
  audioSourceFinal_ = GetComponent<engine::AudioSource>();
  audioSourceGame_ = SourceOnChild(gameObject(), 1);
  audioSourceIntro_ = SourceOnChild(gameObject(), 0);
  // Only logged: the sources that were found still get their clips.
  if (!audioSourceFinal_ || !audioSourceGame_ || !audioSourceIntro_)
    engine::Log::Error("AudioController: the audio object needs sources on itself, child 0 and child 1");
  if (auto* s = audioSourceGame_.get()) s->clip = gameSounds;
  if (auto* s = audioSourceIntro_.get()) s->clip = introAudio;
  if (auto* s = audioSourceFinal_.get()) s->clip = finalAudio;
}

void AudioController::StartIntroAudioClip() {
  if (!introAudio) return;
  if (auto* s = audioSourceIntro_.get()) s->Play();
}

void AudioController::RepeatIntroAudioClip() {
  // Does nothing until the game has started.
  if (inGame) StartIntroAudioClip();
}

void AudioController::StartGameSounds() {
  // Silences a final speech that is still playing, so that it does not overlap the music.
  if (auto* s = audioSourceFinal_.get()) s->Stop();
  if (auto* s = audioSourceGame_.get()) {
    s->Play();
    s->loop = true;
  }
}

void AudioController::MuteUnmuteGameSounds() {
  // Flips the flag without stopping playback, so two calls cancel out.
  if (auto* s = audioSourceGame_.get()) s->mute = !s->mute;
}

engine::Task<void> AudioController::StartFinalAudio() {
  // Stays zero without a source or clip, so the wait below then asks for no time.
  float length = 0;
  if (auto* s = audioSourceFinal_.get()) {
    s->Play();
    if (s->clip) length = s->clip->length;
  }
  if (auto* s = audioSourceGame_.get()) s->Stop();
  co_await engine::WaitForSeconds(length);
}

void AudioController::Reflect(engine::Reflector<AudioController>& r) {
  r.Field("inGame", &AudioController::inGame)
      .Field("introAudio", &AudioController::introAudio)
      .Field("gameSounds", &AudioController::gameSounds)
      .Field("finalAudio", &AudioController::finalAudio);
  r.Method("RepeatIntroAudioClip", &AudioController::RepeatIntroAudioClip);
  r.Method("MuteUnmuteGameSounds", &AudioController::MuteUnmuteGameSounds);
}

}  // namespace app::game_shell
