// The app's entry point. Until the desktop window exists it runs the start scene headless.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/host/headless_host.h"
#include "engine/scene/scene_manager.h"

namespace {
std::atomic<bool> g_quit{false};
void OnSignal(int) { g_quit = true; }
}  // namespace

int main(int argc, char** argv) {
  std::string content = "content";
  long frames = -1;  // run until stopped
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--content" && i + 1 < argc) content = argv[++i];
    else if (a == "--frames" && i + 1 < argc) frames = std::strtol(argv[++i], nullptr, 10);
  }
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  engine::HeadlessHost host(content);
  if (engine::SceneManager::sceneCountInBuildSettings() == 0) {
    engine::Log::Error("No scenes in the build list of " + content);
    return 1;
  }
  auto op = engine::SceneManager::LoadSceneAsync(0);
  using clock = std::chrono::steady_clock;
  auto last = clock::now();
  bool announced = false;
  for (long f = 0; !g_quit && (frames < 0 || f < frames); ++f) {
    auto now = clock::now();
    double dt = std::chrono::duration<double>(now - last).count();
    last = now;
    engine::Runtime::Step(dt);
    if (op->isDone && !announced) {
      announced = true;
      if (op->failed) return 1;
      engine::Log::Info("Start scene shown: " + engine::SceneManager::GetActiveScene()->name());
    }
    std::this_thread::sleep_until(now + std::chrono::microseconds(16667));
  }
  engine::Runtime::Quit();
  return 0;
}
