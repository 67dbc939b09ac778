/*
 * Keeps one lazily created instance that holds the current locale and a set of raw target
 * pointers. Registering a target tells it the locale at once, and a later ChangeLocale tells each
 * target in the set. Changing the locale does not store it: SaveCurrentLanguage is a separate
 * call.
 */
#include "core/localization/localization.h"

#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/storage/player_prefs.h"

namespace core::localization {

namespace {
std::unique_ptr<Localization>& Slot() {
  static std::unique_ptr<Localization> s;
  return s;
}
}  // namespace

Localization& Localization::Instance() {
  // The static initialiser adds the hook once per process, however often the instance is dropped
  // and made again.
  static const bool hooked = [] {
    engine::Runtime::AddResetHook([] { Localization::Reset(); });
    return true;
  }();
  (void)hooked;
  auto& s = Slot();
  if (!s) {
    s.reset(new Localization());
    s->LoadSavedLanguage();
  }
  return *s;
}

void Localization::Reset() { Slot().reset(); }

void Localization::RegisterLocalizableTarget(ILocalizableTarget* localizableTarget) {
  if (localizableTarget == nullptr) return;
  // A locale changed but not saved is lost here if a saved one exists: with Uz saved and En
  // current, the first target is shown Uz.
  if (targets_.empty()) LoadSavedLanguage();
  targets_.insert(localizableTarget);
  localizableTarget->ChangeLocale(currentLocale);
}

void Localization::RemoveLocalizableTarget(ILocalizableTarget* localizableTarget) { targets_.erase(localizableTarget); }

void Localization::ChangeLocale(Locale locale) {
  currentLocale = locale;
  // A copy: a target must not register or leave while being told, but a stray one must not
  // invalidate the walk either.
  std::vector<ILocalizableTarget*> targets(targets_.begin(), targets_.end());
  // The membership test skips a target that an earlier one removed during this walk.
  for (ILocalizableTarget* t : targets)
    if (targets_.count(t)) t->ChangeLocale(locale);
}

void Localization::SaveCurrentLanguage() {
  engine::PlayerPrefs::SetString(std::string(SelectedLanguageKey), LocaleName(currentLocale));
  engine::PlayerPrefs::Save();
}

void Localization::LoadSavedLanguage() {
  const std::string key(SelectedLanguageKey);
  if (!engine::PlayerPrefs::HasKey(key)) return;
  std::string text = engine::PlayerPrefs::GetString(key);
  if (auto l = ParseLocale(text)) {
    currentLocale = *l;
  } else {
    engine::Log::Warningf("Localization: saved language \"{}\" names no locale; keeping {}", text,
                          LocaleName(currentLocale));
  }
}

}  // namespace core::localization
