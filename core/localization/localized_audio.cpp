/*
 * Picks one of three clip references by locale, given by the caller or read from the Localization
 * singleton at the moment of the call. A clip already handed out therefore does not follow a later
 * language change.
 */
#include "core/localization/localized_audio.h"

#include <stdexcept>
#include <string>

#include "core/localization/localization.h"

namespace core::localization {

KL_REGISTER(LocalizedAudio)

engine::AudioClip* LocalizedAudio::GetValue(Locale locale) const {
  switch (locale) {
    case Locale::Ru: return ru.get();
    case Locale::Uz: return uz.get();
    case Locale::En: return en.get();
  }
  throw std::out_of_range("locale " + std::to_string(static_cast<int>(locale)) + " is not Ru, Uz or En");
}

engine::AudioClip* LocalizedAudio::GetCurrentLocaleValue() const {
  return GetValue(Localization::Instance().currentLocale);
}

void LocalizedAudio::Reflect(engine::Reflector<LocalizedAudio>& r) {
  r.Field("ru", &LocalizedAudio::ru).Field("uz", &LocalizedAudio::uz).Field("en", &LocalizedAudio::en);
}

}  // namespace core::localization
