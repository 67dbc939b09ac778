/*
 * Answers from three flags whether a lesson is offered in a language, and reflects the lesson's
 * fields. LessonView::ChangeLocale uses the answer to show or hide its tile.
 */
#include "app/launcher/lesson_data.h"

namespace app::launcher {

KL_REGISTER(LessonData)

bool LessonData::Contains(core::localization::Locale locale) const {
  switch (locale) {
    case core::localization::Locale::Ru: return containsRu;
    case core::localization::Locale::Uz: return containsUz;
    case core::localization::Locale::En: return containsEn;
  }
  // Reached by a value that none of the cases names; the lesson then counts as not offered, and
  // its tile is hidden.
  return false;
}

void LessonData::Reflect(engine::Reflector<LessonData>& r) {
  r.Field("lessonId", &LessonData::lessonId)
      .Field("maxScore", &LessonData::maxScore)
      .Field("lessonName", &LessonData::lessonName)
      .Field("containsRu", &LessonData::containsRu)
      .Field("containsUz", &LessonData::containsUz)
      .Field("containsEn", &LessonData::containsEn)
      .Field("localizedName", &LessonData::localizedName)
      .Field("lessonIcon", &LessonData::lessonIcon)
      .Field("scenePath", &LessonData::scenePath)
      .Field("miniGamePath", &LessonData::miniGamePath);
}

}  // namespace app::launcher
