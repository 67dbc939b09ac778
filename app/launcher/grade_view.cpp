#include "app/launcher/grade_view.h"

#include "app/launcher/launcher_v2.h"
#include "engine/core/log.h"

namespace app::launcher {

KL_REGISTER(GradeView)

void GradeView::OnButtonClicked() {
  if (LauncherV2* launcher = LauncherV2::Instance().get())
    launcher->OpenGrade(this);
  else
    engine::Log::Error("GradeView: no launcher in the scene");
}

}  // namespace app::launcher
