/*
 * Builds the closing screen of a lesson and plays its entrance and exit. Init sets up the optional
 * text, sound and particles, locks the Next button and then runs SceneIn, so animatedObjects is
 * filled before EnterAll reads it. Each part is skipped when its flag or reference is not set.
 */
#include "games/question/final_scene.h"

#include "core/localization/localization.h"
#include "core/localization/localized_string.h"
#include "engine/async/awaitables.h"
#include "engine/content/instantiate.h"
#include "engine/core/transform.h"
#include "frameworks/utility/animation_utility.h"
#include "games/question/game_constructor.h"

namespace games::question {

using frameworks::utility::AnimationUtility;

void FinalScene::Init(GameConstructor* constructor, engine::GameObject* parent) {
  gameConstructor = constructor;
  parentObject = parent;
  // Cleared first, so a repeated Init does not animate renderers from an earlier run.
  animatedObjects.clear();
  if (hasText) {
    if (engine::TextMesh3D* t = CloneText(constructor->GetMainTextObject(), nullptr, "FinalScene")) {
      const core::localization::LocalizedString praise{0, "Супер!", "Ajoyib!", "Awesome!"};
      t->text = core::localization::LocalizedStringExtensions::GetCurrentLocaleValue(praise);
      t->gameObject()->SetActive(false);
      t->transform()->setPosition({textPosition.x, textPosition.y, 0});
      t->gameObject()->SetParent(parent, true);
      animatedObjects.emplace_back(TextRenderer(t));
      // The cast drops the fraction: 36.8 becomes 36. Without a textSize the clone keeps its own
      // size.
      if (textSize) t->fontSize = static_cast<int>(*textSize);
    }
  }
  if (hasAudio) {
    // The clip for the current language wins; audioClip is used when there is no localized set or
    // it has no clip for this language.
    engine::AudioClip* spoken = localizedAudioClip ? localizedAudioClip->GetCurrentLocaleValue() : nullptr;
    constructor->SetCurrentAudioClip(spoken ? engine::Ref<engine::AudioClip>(spoken) : audioClip);
    constructor->PlayCurrentAudioClip();
  }
  if (particleSystemPrefab) {
    engine::ParticleSystem* ps = engine::Instantiate(particleSystemPrefab.get());
    ps->gameObject()->SetParent(parent, true);
    ps->Play();
    particleSystem = ps;
  }
  constructor->SetNextInteractable(false);
  // The procedure captures this object, which must therefore outlive it.
  constructor->Run([this] { return SceneIn(); });
}

engine::Task<void> FinalScene::SceneIn() {
  if (resetButton) {
    resetButton->gameObject()->SetActive(true);
    // Forget starts the animation without waiting for it; the one second wait at the end is what
    // holds the scene.
    AnimationUtility::ScaleIn(engine::Ref<engine::GameObject>(resetButton->gameObject())).Forget();
  }
  EnterAll(animatedObjects, AnimationType::Fade);
  co_await engine::WaitForSeconds(1);
}

engine::Task<void> FinalScene::SceneOut() {
  if (resetButton) AnimationUtility::ScaleOut(engine::Ref<engine::GameObject>(resetButton->gameObject())).Forget();
  LeaveAll(animatedObjects, AnimationType::Fade);
  co_await engine::WaitForSeconds(1);
}

void FinalScene::Reflect(engine::Reflector<FinalScene>& r) {
  r.Field("particleSystemPrefab", &FinalScene::particleSystemPrefab)
      .Field("resetButton", &FinalScene::resetButton)
      .Field("hasText", &FinalScene::hasText)
      .Field("hasAudio", &FinalScene::hasAudio)
      .Field("textPosition", &FinalScene::textPosition)
      .Field("textSize", &FinalScene::textSize)
      .Field("audioClip", &FinalScene::audioClip)
      .Field("localizedAudioClip", &FinalScene::localizedAudioClip);
}

}  // namespace games::question
