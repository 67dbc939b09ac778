/*
 * Both answer widgets end in OpenLesson; they differ in whether the tracked quest moves on first.
 */
#include "app/launcher/open_game.h"

#include "app/launcher/launcher_v2.h"
#include "engine/core/log.h"

namespace app::launcher {

KL_REGISTER(OpenGame)
KL_REGISTER(OpenGame2)

void OpenGame::OpenLesson() {
  // A live launcher instance opens the lesson itself; with none the static StartLesson takes over.
  if (LauncherV2* launcher = LauncherV2::Instance().get())
    launcher->OpenLesson(lesson.get());
  else
    LauncherV2::StartLesson(lesson.get());  // in the 3D world
}

void OpenGame::OnButton() {
  // Calling an empty std::function throws, hence the test.
  if (advanceTrackedQuest) advanceTrackedQuest();
  OpenLesson();
}

void OpenGame::CloseButton() {
  if (closeWorldDialog) closeWorldDialog();
}

void OpenGame2::OnButton() { OpenLesson(); }

void OpenGame::Reflect(engine::Reflector<OpenGame>& r) {
  r.Field("lesson", &OpenGame::lesson)
      .Field("image", &OpenGame::image)
      .Field("Replicatext", &OpenGame::Replicatext)
      .Field("answer", &OpenGame::answer);
  // OnButton is virtual, so this pointer called on an OpenGame2 runs its override.
  r.Method("OnButton", &OpenGame::OnButton);
  r.Method("CloseButton", &OpenGame::CloseButton);
}

}  // namespace app::launcher
