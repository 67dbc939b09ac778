// The app's entry point: the start scene in a desktop window, or headless with --headless.
// The options are in app/command_line (kidslessons --help).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "app/command_line/command_line.h"
#include "engine/core/frame_hooks.h"
#include "engine/core/log.h"
#include "engine/desktop/desktop_host.h"
#include "engine/desktop/headless_run.h"
#include "engine/host/headless_host.h"
#include "engine/scene/scene_manager.h"
#include "engine/settings/settings.h"

int main(int argc, char** argv) {
#ifdef __GLIBC__
  // Blocks of 128 KB and more (pictures, sounds, the GL driver's buffers) go back to the system
  // when freed, and so does free space at the heap's top: left to itself, the allocator raises
  // its threshold with every large block freed and keeps the next ones in the heap.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  mallopt(M_TRIM_THRESHOLD, 128 * 1024);
#endif
  const app::CommandLine line = app::CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
  switch (line.action) {
    case app::CommandLine::Action::Help: std::fputs(app::CommandLine::Usage().c_str(), stdout); return 0;
    case app::CommandLine::Action::Refuse:
      std::fprintf(stderr, "kidslessons: %s\n\n%s", line.error.c_str(), app::CommandLine::Usage().c_str());
      return 2;
    case app::CommandLine::Action::Version:
    case app::CommandLine::Action::Run: break;
  }
  std::string content = line.content;
  const bool headless = line.headless;
  const std::string& startScene = line.startScene;
  const engine::DesktopRun& run = line.run;

  std::error_code ec;
  if (content.empty()) content = engine::Settings::FindContentFolder(std::filesystem::current_path(ec), "/proc/self/exe").string();
  // The settings belong to the content the app runs with, wherever it was started from.
  engine::Settings::LoadCurrent(engine::Settings::FileFor(content));
  if (line.action == app::CommandLine::Action::Version) {
    std::puts(app::CommandLine::VersionText(engine::Settings::Current().appVersion).c_str());
    return 0;
  }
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
