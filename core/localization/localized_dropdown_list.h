#pragma once
// A drop-down whose option i shows the database entry with id i + 1 in the current language.
#include "core/localization/localizable_target.h"
#include "core/localization/localized_database.h"
#include "engine/core/component.h"
#include "engine/ui/dropdown.h"

namespace core::localization {

class LocalizedDropdownList : public engine::Behaviour, public ILocalizableTarget {
  KL_COMPONENT(LocalizedDropdownList, engine::Behaviour)

 public:
  engine::Ref<engine::Dropdown> dropdown;
  engine::Ref<LocalizedDatabase> optionsLocalizedDatabase;

  void Awake() override;
  void OnDestroy() override;
  void ChangeLocale(Locale locale) override;

  static void Reflect(engine::Reflector<LocalizedDropdownList>& r);
};

}  // namespace core::localization
