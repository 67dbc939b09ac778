/*
 * Dresses the closing screen and restarts the mini-game from it. Start adds particles, picture and
 * closing words, logging what content lacks. A press on the restart button reaches
 * RestartMiniGame, which sets a guard flag and launches the Restart coroutine. Restart lets the
 * start animations finish, plays the end animations and hands over to the bootstrap, which
 * replaces the running copy.
 */
#include "frameworks/stages/mini_game_outro.h"

#include <exception>

#include "engine/content/instantiate.h"
#include "engine/content/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "frameworks/stages/mini_game_bootstrap.h"

namespace frameworks::stages {

KL_REGISTER(MiniGameOutro)
KL_REGISTER(MiniGameRestartButton)

void MiniGameOutro::Start() {
  engine::GameObject* self = gameObject();
  // Active particles already on or below the outro are kept; the template is loaded only without
  // them.
  if (!GetComponentInChildren<engine::ParticleSystem>(false)) {
    engine::GameObject* particles = engine::Resources::Load<engine::GameObject>("Outro/Canvas");
    if (!particles)
      engine::Log::Error("MiniGameOutro: no template \"Outro/Canvas\"");
    else if (self->childCount() < 1)
      engine::Log::Error("MiniGameOutro: \"" + name() + "\" has no first child for the particles");
    else
      engine::Instantiate(particles, self->GetChild(0), false);
  }
  // Index 2 exists only with three or more children, hence the count before GetChild.
  engine::Image* robot = self->childCount() > 2 ? self->GetChild(2)->GetComponent<engine::Image>() : nullptr;
  if (!robot) {
    engine::Log::Error("MiniGameOutro: \"" + name() + "\" has no UI image on its third child");
  } else {
    robot->sprite = engine::Resources::Load<engine::Sprite>("AnswerPopup/RobotRight");
    if (!robot->sprite) engine::Log::Error("MiniGameOutro: no sprite \"AnswerPopup/RobotRight\"");
  }
  audioSource = GetComponent<engine::AudioSource>();
  core::localization::LocalizedAudio* audio = localizedAudio.get();
  if (!audio || !audioSource) {
    // Missing closing words are a content fault; the outro still works without them.
    engine::Log::Error("MiniGameOutro: \"" + name() + "\" has no closing words or no audio source");
    return;
  }
  audioSource->clip = audio->GetCurrentLocaleValue();
  audioSource->Play();
}

void MiniGameOutro::RestartMiniGame() {
  if (restarting_) return;
  restarting_ = true;
  // Nobody awaits this task, so Restart has to catch and log exceptions itself.
  Restart().Forget();
}

engine::Task<void> MiniGameOutro::Restart() {
  // The outro can be destroyed while the coroutine is suspended; self tells after each wait
  // whether members may still be touched.
  engine::Ref<MiniGameOutro> self(this);
  try {
    // The controller opens the outro without waiting for its start animations, so a press can
    // arrive while they still run.
    co_await WaitForStartAnimationsComplete();
    if (!self) co_return;
    BeginEndAnimation();
    co_await WaitForEndAnimationsComplete();
    if (!self) co_return;
    MiniGameBootstrap* bootstrap = MiniGameBootstrap::Current().get();
    if (!bootstrap) throw std::runtime_error("no mini-game bootstrap to restart with");
    bootstrap->RestartGame();
  } catch (const std::exception& e) {
    engine::Log::Errorf("MiniGameOutro: restart failed: {}", e.what());
    // Cleared only on failure, so that the button can be pressed again; after a successful
    // hand-over the flag stays set.
    if (self) restarting_ = false;
  }
}

void MiniGameRestartButton::Awake() {
  auto* button = GetComponent<engine::Button>();
  if (!button) {
    engine::Log::Error("MiniGameRestartButton on \"" + name() + "\" has no UI button");
    return;
  }
  engine::Ref<MiniGameRestartButton> self(this);
  button->onClick.AddListener([self] {
    if (!self) return;
    if (MiniGameOutro* outro = self->GetComponentInParent<MiniGameOutro>(true)) outro->RestartMiniGame();
  });
}

void MiniGameOutro::Reflect(engine::Reflector<MiniGameOutro>& r) {
  r.Field("localizedAudio", &MiniGameOutro::localizedAudio)
      .Method("RestartMiniGame", &MiniGameOutro::RestartMiniGame)
      .Method("PreviewStartAnimation", &MiniGameOutro::PreviewStartAnimation);
}

}  // namespace frameworks::stages
