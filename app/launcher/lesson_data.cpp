#include "app/launcher/lesson_data.h"

namespace app::launcher {

KL_REGISTER(LessonData)

bool LessonData::Contains(core::localization::Locale locale) const {
  switch (locale) {
    case core::localization::Locale::Ru: return containsRu;
    case core::localization::Locale::Uz: return containsUz;
    case core::localization::Locale::En: return containsEn;
  }
  return false;
}

}  // namespace app::launcher
