#include "app/game_shell/exit_button.h"

#include "engine/core/while_alive.h"
#include <string>

#include "core/lesson_stats/lesson_statistic.h"
#include "core/lesson_stats/server_requests.h"
#include "core/shell/loading_screen.h"
#include "core/shell/toaster.h"
#include "engine/core/log.h"
#include "frameworks/stages/mini_game_bootstrap.h"

namespace app::game_shell {

KL_REGISTER(ExitButton)

void ExitButton::Awake() {
  exitButton_ = GetComponent<engine::Button>();
  if (engine::Button* button = exitButton_.get())
    button->onClick.AddListener(engine::WhileAlive(this, &ExitButton::OnExit));
  else
    engine::Log::Error("ExitButton: no button on its object");
}

void ExitButton::OnExit() {
  if (exiting_) return;
  exiting_ = true;
  if (auto* bootstrap = frameworks::stages::MiniGameBootstrap::Current().get()) bootstrap->ClearAssets();
  // Sends nothing for a run already posted or under way, or with no points.
  if (core::lesson_stats::LessonStatistic::HasStartAndDuration())
    core::lesson_stats::ServerRequests::PostStatistics(false);
  core::shell::Toaster::ShowLoadScreen();
  std::string launcher = core::shell::LoadingScreen::CurrentLauncherSceneName;
  if (launcher.empty()) {
    // A lesson opened without a launcher (started directly): the 2D launcher is the way home.
    engine::Log::Warning("ExitButton: no launcher remembered; going to Launcher2020");
    launcher = std::string(core::shell::LoadingScreen::launcher2DScene);
  }
  core::shell::LoadingScreen::SwitchtoScene(launcher);
}

}  // namespace app::game_shell
