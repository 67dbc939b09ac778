#pragma once
// A lesson tile: caption in the interface language, shown only in the languages the lesson is
// offered in; a press opens the lesson.
#include "app/launcher/lesson_data.h"
#include "core/localization/localizable_target.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace app::launcher {

class LessonView : public engine::Behaviour, public core::localization::ILocalizableTarget {
  KL_COMPONENT(LessonView, engine::Behaviour)

 public:
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Text> nameLabel;
  engine::Ref<LessonData> lessonData;

  void Init(LessonData* data);
  void ChangeLocale(core::localization::Locale locale) override;
  void OnButtonClicked();
  void OnDestroy() override;
  // Init may register a copy that never wakes, and such a copy gets no OnDestroy.
  ~LessonView() override;

  static void Reflect(engine::Reflector<LessonView>& r);

 private:
  bool registered_ = false;
};

}  // namespace app::launcher
