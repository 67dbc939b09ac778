// The app's entry point: the start scene in a desktop window, or headless with --headless.
// Options: --content DIR, --frames N, --screenshot FILE, --script FILE, --headless, --scene NAME
// (a scene of the build list to start in instead of the start scene, such as the legacy launchers).
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/frame_hooks.h"
#include "engine/core/log.h"
#include "engine/desktop/desktop_host.h"
#include "engine/desktop/headless_run.h"
#include "engine/host/headless_host.h"
#include "engine/scene/scene_manager.h"
#include "engine/settings/settings.h"

int main(int argc, char** argv) {
  std::string content;
  bool headless = false;
  std::string startScene;
  engine::DesktopRun run;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--content" && i + 1 < argc) content = argv[++i];
    else if (a == "--frames" && i + 1 < argc) run.frames = std::strtol(argv[++i], nullptr, 10);
    else if (a == "--screenshot" && i + 1 < argc) run.screenshot = argv[++i];
    else if (a == "--script" && i + 1 < argc) run.script = argv[++i];
    else if (a == "--headless") headless = true;
    else if (a == "--scene" && i + 1 < argc) startScene = argv[++i];
    else engine::Log::Warning("Unknown option: " + a);
  }

  std::error_code ec;
  if (content.empty()) content = engine::Settings::FindContentFolder(std::filesystem::current_path(ec), "/proc/self/exe").string();
  // The settings belong to the content the app runs with, wherever it was started from.
  engine::Settings::LoadCurrent(engine::Settings::FileFor(content));
  engine::HeadlessHost setup(content);  // a fresh engine with the content installed
  if (engine::SceneManager::sceneCountInBuildSettings() == 0) {
    engine::Log::Error("No scenes in the build list of " + content);
    return 1;
  }
  auto op = startScene.empty() ? engine::SceneManager::LoadSceneAsync(0) : engine::SceneManager::LoadSceneAsync(startScene);
  bool announced = false;
  auto hook = engine::FrameHooks::Add(engine::FramePhase::EndFrame, [&] {
    if (announced || !op->isDone) return;
    announced = true;
    if (!op->failed) engine::Log::Info("Start scene shown: " + engine::SceneManager::GetActiveScene()->name());
  });

  if (headless) {
    int rc = engine::RunHeadless(run, [&op] { return op->isDone && op->failed; });
    engine::FrameHooks::Remove(hook);
    return rc;
  }

  engine::DesktopHost host;
  if (!host.Open()) {
    engine::Log::Error("The desktop window cannot be opened; run with --headless where there is no display");
    return 1;
  }
  int rc = host.Execute(run);
  host.Close();
  engine::FrameHooks::Remove(hook);
  return op->isDone && op->failed ? 1 : rc;
}
