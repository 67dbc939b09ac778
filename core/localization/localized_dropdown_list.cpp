/*
 * Fills the drop-down with one blank option per database entry and leaves the texts to
 * ChangeLocale. Registration calls that method at once, and each later language change rewrites
 * the options the same way.
 */
#include "core/localization/localized_dropdown_list.h"

#include "core/localization/localization.h"
#include "engine/core/log.h"

namespace core::localization {

KL_REGISTER(LocalizedDropdownList)

void LocalizedDropdownList::Awake() {
  dropdown = GetComponent<engine::Dropdown>();
  if (!dropdown) {
    engine::Log::Errorf("LocalizedDropdownList on {}: no Dropdown on the object", name());
    return;
  }
  if (!optionsLocalizedDatabase) engine::Log::Errorf("LocalizedDropdownList on {}: no options database set", name());
  dropdown->ClearOptions();
  int n = optionsLocalizedDatabase ? optionsLocalizedDatabase->Size() : 0;
  // The blanks must exist before registering, because ChangeLocale takes its count from the
  // options and adds none.
  dropdown->AddOptions(std::vector<std::string>(static_cast<size_t>(n)));
  Localization::Instance().RegisterLocalizableTarget(this);
}

void LocalizedDropdownList::OnDestroy() { Localization::Instance().RemoveLocalizableTarget(this); }

void LocalizedDropdownList::ChangeLocale(Locale locale) {
  if (!dropdown || !optionsLocalizedDatabase) return;
  auto& options = dropdown->options;
  for (size_t i = 0; i < options.size(); ++i) {
    // With three entries, options 0, 1 and 2 read ids 1, 2 and 3. If the ids were 1, 2 and 5,
    // option 2 would stay blank with an error logged, and entry 5 would not appear.
    const LocalizedString* s = optionsLocalizedDatabase->FindStringWithId(static_cast<int>(i) + 1);
    engine::DropdownOption o;
    if (s) {
      o.text = LocalizedStringExtensions::GetValue(*s, locale);
    } else {
      engine::Log::Errorf("LocalizedDropdownList on {}: no entry with id {}", name(), i + 1);
    }
    options[i] = std::move(o);
  }
  dropdown->RefreshShownValue();
}

void LocalizedDropdownList::Reflect(engine::Reflector<LocalizedDropdownList>& r) {
  r.Field("optionsLocalizedDatabase", &LocalizedDropdownList::optionsLocalizedDatabase);
}

}  // namespace core::localization
