#pragma once
// One voice clip per language; a missing clip stays missing (no fallback).
#include "core/localization/locale.h"
#include "engine/content/assets.h"

namespace core::localization {

class LocalizedAudio : public engine::ScriptableObject {
  KL_ASSET(LocalizedAudio, engine::ScriptableObject)

 public:
  engine::Ref<engine::AudioClip> ru;
  engine::Ref<engine::AudioClip> uz;
  engine::Ref<engine::AudioClip> en;

  // std::out_of_range for a value outside the three locales.
  engine::AudioClip* GetValue(Locale locale) const;
  engine::AudioClip* GetCurrentLocaleValue() const;

  static void Reflect(engine::Reflector<LocalizedAudio>& r);
};

}  // namespace core::localization
