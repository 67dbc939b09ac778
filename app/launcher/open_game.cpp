#include "app/launcher/open_game.h"

#include "app/launcher/launcher_v2.h"
#include "engine/core/log.h"

namespace app::launcher {

KL_REGISTER(OpenGame)
KL_REGISTER(OpenGame2)

void OpenGame::OpenLesson() {
  if (LauncherV2* launcher = LauncherV2::Instance().get())
    launcher->OpenLesson(lesson.get());
  else
    LauncherV2::StartLesson(lesson.get());  // in the 3D world
}

void OpenGame::OnButton() {
  if (advanceTrackedQuest) advanceTrackedQuest();
  OpenLesson();
}

void OpenGame::CloseButton() {
  if (closeWorldDialog) closeWorldDialog();
}

void OpenGame2::OnButton() { OpenLesson(); }

}  // namespace app::launcher
