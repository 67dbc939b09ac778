/*
 * Steps the engine in a loop until the frame limit, a signal or a reported failure ends it. Each
 * pass applies the pointer input due at the elapsed time first, so the step that follows sees it.
 */
#include "engine/desktop/headless_run.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <optional>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/desktop/pointer_script.h"

namespace engine {

namespace {
std::atomic<bool> g_quit{false};
void OnSignal(int) { g_quit = true; }
}  // namespace

int RunHeadless(const DesktopRun& run, const std::function<bool()>& failed, double fixedDelta) {
  std::optional<desktop::PointerScript> script;
  if (!run.script.empty()) {
    script = desktop::PointerScript::Load(run.script);
    if (!script) return 1;
  }
  // Cleared first, or a signal from an earlier run would end this one at once.
  g_quit = false;
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  using clock = std::chrono::steady_clock;
  auto last = clock::now();
  double elapsed = 0;
  int rc = 0;
  for (long f = 0; !g_quit && (run.frames < 0 || f < run.frames); ++f) {
    const auto now = clock::now();
    const double dt = fixedDelta > 0 ? fixedDelta : std::chrono::duration<double>(now - last).count();
    last = now;
    if (script) script->Apply(elapsed);
    Runtime::Step(dt);
    elapsed += dt;
    if (failed && failed()) {
      rc = 1;
      break;
    }
    // Waiting from the frame's start takes its work out of the pause: after 5 ms of work, about
    // 11.7 ms remain.
    if (fixedDelta <= 0) std::this_thread::sleep_until(now + std::chrono::microseconds(16667));
  }
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
  if (rc == 0) Runtime::Quit();
  return rc;
}

}  // namespace engine
