#pragma once
// The end screen of a question-sequence lesson: a praise text, a clip, particles and the reset
// button that plays the lesson again.
#include <optional>

#include "core/localization/localized_audio.h"
#include "engine/content/assets.h"
#include "engine/content/serialize.h"
#include "engine/core/math.h"
#include "engine/render/particle_system.h"
#include "engine/ui/button.h"
#include "games/question/i_game.h"
#include "games/question/scene_items.h"

namespace games::question {

class GameConstructor;

class FinalScene : public IGame {
 public:
  engine::Ref<engine::ParticleSystem> particleSystemPrefab;
  engine::Ref<engine::Button> resetButton;
  bool hasText = false;
  bool hasAudio = false;
  engine::Vector2 textPosition{0, 0};
  std::optional<float> textSize;
  engine::Ref<engine::AudioClip> audioClip;
  // The final clip in each language; when set it is played in place of `audioClip`.
  engine::Ref<core::localization::LocalizedAudio> localizedAudioClip;

  engine::Ref<GameConstructor> gameConstructor;
  engine::Ref<engine::GameObject> parentObject;
  engine::Ref<engine::ParticleSystem> particleSystem;
  RendererList animatedObjects;

  void Init(GameConstructor* constructor, engine::GameObject* parent);
  void ChangeStateAfterAnswer() override {}
  bool CheckAnswer() override { return true; }
  engine::Task<void> SceneIn() override;
  engine::Task<void> SceneOut() override;

  static void Reflect(engine::Reflector<FinalScene>& r);
};

}  // namespace games::question
