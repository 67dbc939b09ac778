// What a screen where nothing moves costs in the desktop host: the app's start scene (the
// terms and sign-in pages) in a 1280x720 window on the software renderer, once it has settled.
// `cpu_ms` is the process's CPU time a frame over all threads; `core_pct` what 60 such frames a
// second take of one core. Argument 1 draws every frame afresh, as before still pictures were kept.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/desktop/desktop_host.h"
#include "engine/host/headless_host.h"
#include "engine/scene/scene_manager.h"

namespace {

double ProcessCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

void BM_DesktopIdleStartPage(benchmark::State& state) {
  engine::HeadlessHost engineHost(KL_SOURCE_DIR "/content");
  engine::DesktopHost host;
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  engine::DesktopOptions o;
  o.hidden = true;
  o.vsync = false;
  if (!host.Open(o)) {
    state.SkipWithError("no OpenGL window");
    return;
  }
  auto op = engine::SceneManager::LoadSceneAsync(0);
  // Loaded, faded in, its first requests answered or given up; only the last frames drawn, which
  // keeps the suite's single run cheap.
  for (int i = 0; i < 300; ++i) host.RunFrame(1.0 / 60, i >= 297);
  if (!op->isDone || op->failed) {
    state.SkipWithError("the start scene did not load");
    return;
  }
  const bool always = state.range(0) != 0;
  const uint64_t kept0 = host.framesKept();
  const double cpu0 = ProcessCpuSeconds();
  for (auto _ : state) {
    if (always) host.Invalidate();
    host.RunFrame(1.0 / 60);
    glFinish();
  }
  const double frames = double(std::max<int64_t>(state.iterations(), 1));
  const double cpuMs = (ProcessCpuSeconds() - cpu0) * 1000 / frames;
  state.counters["cpu_ms"] = cpuMs;
  state.counters["core_pct"] = cpuMs * 60 / 1000 * 100;
  state.counters["kept"] = double(host.framesKept() - kept0) / frames;
  host.Close();
}
BENCHMARK(BM_DesktopIdleStartPage)->Unit(benchmark::kMillisecond)->UseRealTime()->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
