/*
 * Fills a lesson tile and lets the interface language decide its caption and whether it shows.
 * Init stores the lesson and registers the tile with Localization; ChangeLocale does the updating.
 * A press opens the stored lesson through the launcher or, without one, through the static
 * StartLesson.
 */
#include "app/launcher/lesson_view.h"

#include "app/launcher/launcher_v2.h"
#include "core/localization/localization.h"
#include "engine/core/log.h"

namespace app::launcher {

KL_REGISTER(LessonView)

void LessonView::Init(LessonData* data) {
  lessonData = data;
  if (!data) return;
  if (engine::Image* image = icon.get()) image->sprite = data->lessonIcon;
  if (!registered_) {
    registered_ = true;
    core::localization::Localization::Instance().RegisterLocalizableTarget(this);
  } else {
    // A tile that is already registered gets its new lesson's caption and visibility directly.
    ChangeLocale(core::localization::Localization::Instance().currentLocale);
  }
}

void LessonView::ChangeLocale(core::localization::Locale locale) {
  LessonData* data = lessonData.get();
  if (!data) return;
  // A missing label skips only the caption; the visibility below is still applied.
  if (engine::Text* label = nameLabel.get())
    label->setText(core::localization::LocalizedStringExtensions::GetValue(data->localizedName, locale));
  // Applied on every change, so a hidden tile comes back in a language it is offered in.
  gameObject()->SetActive(data->Contains(locale));
}

void LessonView::OnButtonClicked() {
  if (LauncherV2* launcher = LauncherV2::Instance().get())
    launcher->OpenLesson(lessonData.get());
  else
    LauncherV2::StartLesson(lessonData.get());  // a lesson giver's list in the 3D world
}

void LessonView::OnDestroy() {
  if (registered_) core::localization::Localization::Instance().RemoveLocalizableTarget(this);
  registered_ = false;
}

LessonView::~LessonView() {
  // Covers a tile destroyed without OnDestroy; after OnDestroy the flag is false and nothing is
  // removed twice.
  if (registered_) core::localization::Localization::Instance().RemoveLocalizableTarget(this);
}

void LessonView::Reflect(engine::Reflector<LessonView>& r) {
  r.Field("icon", &LessonView::icon).Field("nameLabel", &LessonView::nameLabel);
  r.Method("OnButtonClicked", &LessonView::OnButtonClicked);
}

}  // namespace app::launcher
