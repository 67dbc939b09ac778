#pragma once
// One lesson of the catalogue: its backend id, caption, picture, languages and where it runs.
#include <string>

#include "core/localization/localized_string.h"
#include "engine/content/assets.h"
#include "engine/content/serialize.h"

namespace app::launcher {

class LessonData : public engine::ScriptableObject {
  KL_ASSET(LessonData, engine::ScriptableObject)

 public:
  int lessonId = 0;
  int maxScore = 0;  // catalogue information only
  std::string lessonName;
  bool containsRu = true;
  bool containsUz = true;
  bool containsEn = true;
  core::localization::LocalizedString localizedName;
  engine::Ref<engine::Sprite> lessonIcon;
  std::string scenePath;     // obsolete for new lessons, still honoured when set
  std::string miniGamePath;  // used when scenePath is empty

  // Whether the lesson is offered in that language.
  bool Contains(core::localization::Locale locale) const;

  static void Reflect(engine::Reflector<LessonData>& r);
};

}  // namespace app::launcher
