#pragma once
// The process-wide current language and the targets told when it changes. The saved language is
// read when the instance is created, so readers of currentLocale see it from the start; it is read
// again whenever a target registers into an empty set.
#include <string_view>
#include <unordered_set>

#include "core/localization/localizable_target.h"

namespace core::localization {

class Localization {
 public:
  static constexpr std::string_view SelectedLanguageKey = "Selected Language";

  static Localization& Instance();
  // Forgets the instance (a fresh process); the next Instance() reads the saved language again.
  // Also run by the engine's reset.
  static void Reset();

  void RegisterLocalizableTarget(ILocalizableTarget* localizableTarget);
  void RemoveLocalizableTarget(ILocalizableTarget* localizableTarget);
  void ChangeLocale(Locale locale);
  void SaveCurrentLanguage();
  void LoadSavedLanguage();

  const std::unordered_set<ILocalizableTarget*>& localizableTargets() const { return targets_; }

  Locale currentLocale = Locale::Ru;

 private:
  Localization() = default;
  std::unordered_set<ILocalizableTarget*> targets_;  // handle-guard: targets leave in their OnDestroy
};

}  // namespace core::localization
