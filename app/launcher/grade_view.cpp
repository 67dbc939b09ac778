/*
 * Passes a press on a grade button to the current launcher, which builds its category tiles from
 * this view's list.
 */
#include "app/launcher/grade_view.h"

#include "app/launcher/launcher_v2.h"
#include "engine/core/log.h"

namespace app::launcher {

KL_REGISTER(GradeView)

void GradeView::OnButtonClicked() {
  // The launcher keeps a reference to this view, not a copy of its list, and reads categories
  // again on a later rebuild.
  if (LauncherV2* launcher = LauncherV2::Instance().get())
    launcher->OpenGrade(this);
  else
    engine::Log::Error("GradeView: no launcher in the scene");
}

void GradeView::Reflect(engine::Reflector<GradeView>& r) {
  r.Field("categories", &GradeView::categories)
      .Field("gradeNumber", &GradeView::gradeNumber)
      .Field("gradeName", &GradeView::gradeName)
      .Field("gradeIcon", &GradeView::gradeIcon)
      .Field("icon", &GradeView::icon)
      .Field("nameLabel", &GradeView::nameLabel);
  r.Method("OnButtonClicked", &GradeView::OnButtonClicked);
}

}  // namespace app::launcher
