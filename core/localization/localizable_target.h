#pragma once
// Anything that redraws itself when the interface language changes.
#include "core/localization/locale.h"

namespace core::localization {

class ILocalizableTarget {
 public:
  virtual ~ILocalizableTarget() = default;
  virtual void ChangeLocale(Locale locale) = 0;
};

}  // namespace core::localization
