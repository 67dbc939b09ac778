// The town's CPU frame: 20 walkers on the baked town nav mesh and 10 cars on the street (goal:
// under 2 ms a frame), one path query across the town, and the desktop host drawing the town
// scene itself on the software renderer at 1280x720 (goal: 60 fps).
#include <benchmark/benchmark.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_DUMP_STATS
#endif
#include <epoxy/gl.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/desktop/desktop_host.h"
#include "engine/device/device.h"
#include "engine/host/headless_host.h"
#include "engine/scene/scene_manager.h"
#include "engine/storage/app_data.h"
#include "engine/storage/player_prefs.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_data.h"
#include "world/dialogue/cutted_world_launcher.h"
#include "world/effects/outline_manager.h"
#include "world/town/car_movement.h"
#include "world/town/pool_manager.h"

namespace {

// The town is measured as a child's first visit shows it, whatever the machine's own stored
// preferences say: a visit after the first skips the tutorial window, and the view then differs.
struct FreshAppData {
  std::filesystem::path folder;
  FreshAppData() {
    char name[] = "/tmp/kl-town-bench-XXXXXX";
    if (mkdtemp(name)) {
      folder = name;
      engine::AppData::SetFolder(folder);
    }
  }
  ~FreshAppData() {
    std::error_code ec;
    if (!folder.empty()) std::filesystem::remove_all(folder, ec);
  }
} freshAppData;

bool LoadTown() {
  std::ifstream in(KL_SOURCE_DIR "/content/Resources/Town/TownNav.asset.json");
  std::stringstream text;
  text << in.rdbuf();
  engine::NavMeshData data;
  data.data = nlohmann::json::parse(text.str(), nullptr, false).value("data", "");
  return engine::NavMesh::Load(data.Bytes());
}

double ProcessCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

engine::Vector3 Pavement(int i) {
  // Points along the pavements either side of the two roads.
  const float t = static_cast<float>((i * 37) % 80) - 40;
  switch (i % 4) {
    case 0: return {t, 0, -5};
    case 1: return {t, 0, 5};
    case 2: return {-5, 0, t};
    default: return {5, 0, t};
  }
}

void BM_TownFrame(benchmark::State& state) {
  engine::HeadlessHost host;
  if (!LoadTown()) {
    state.SkipWithError("the town's nav mesh did not load");
    return;
  }
  engine::Random::InitState(7);
  std::vector<engine::NavMeshAgent*> walkers;
  for (int i = 0; i < 20; ++i) {
    engine::GameObject* g = engine::GameObject::Create("Walker");
    g->transform()->setPosition(Pavement(i));
    auto* a = g->AddComponent<engine::NavMeshAgent>();
    a->speed = 2.5f;
    walkers.push_back(a);
  }
  world::town::PoolManager::init(engine::GameObject::Create("Pool")->transform());
  for (int i = 0; i < 10; ++i) {
    engine::GameObject* car = engine::GameObject::Create("Car");
    const bool right = i % 2 == 0;
    car->transform()->Rotate({0, right ? 0.0f : 180.0f, 0});
    auto* m = car->AddComponent<world::town::CarMovement>();
    m->pointA = {right ? -44.0f : 44.0f, 0, right ? -2.0f : 2.0f};
    m->pointB = {right ? 1e6f : -1e6f, 0, m->pointA.z};  // they drive on for the whole run
    m->speed = 10;
  }
  host.Step(2);
  int frame = 0;
  for (auto _ : state) {
    if (frame++ % 30 == 0)
      for (size_t i = 0; i < walkers.size(); ++i) walkers[i]->SetDestination(Pavement(frame + static_cast<int>(i) * 7));
    host.Step(1);
  }
}
BENCHMARK(BM_TownFrame)->Unit(benchmark::kMicrosecond);

void BM_PathAcrossTheTown(benchmark::State& state) {
  engine::HeadlessHost host;
  if (!LoadTown()) {
    state.SkipWithError("the town's nav mesh did not load");
    return;
  }
  engine::NavMeshPath path;
  for (auto _ : state) {
    engine::NavMesh::CalculatePath({-40, 0, -40}, {40, 0, 40}, path);
    benchmark::DoNotOptimize(path.corners.data());
  }
  if (path.status != engine::NavMeshPathStatus::PathComplete) state.SkipWithError("no whole path across the town");
}
BENCHMARK(BM_PathAcrossTheTown)->Unit(benchmark::kMicrosecond);

// Arguments: the shadow quality (0 none, 1 hard only, 2 all), and 1 to draw the outlines.
// `laterVisit`: the child has been in the town before, so no tutorial window covers it and the
// people's talk buttons show.
void TownFrame(benchmark::State& state, bool laterVisit) {
  engine::HeadlessHost engineHost(KL_SOURCE_DIR "/content");
  if (laterVisit) engine::PlayerPrefs::SetInt(world::dialogue::CuttedWorldLauncher::IsFirstOpen, 1);
  else engine::PlayerPrefs::DeleteKey(world::dialogue::CuttedWorldLauncher::IsFirstOpen);
  engine::Device::Platform().SetShadows(static_cast<engine::ShadowQuality>(state.range(0)));
  engine::DesktopHost host;
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  engine::DesktopOptions o;
  o.hidden = true;
  o.vsync = false;
  if (!host.Open(o)) {
    state.SkipWithError("no OpenGL window");
    return;
  }
  engine::Random::InitState(7);  // the same walkers and cars each run: what they cover decides the cost
  engine::SceneManager::LoadSceneAsync("3Dworld");
  // Loaded, cars on the road, and the cover faded out: its last frames of fade still change the
  // whole screen. Only the last few are drawn, so that what the renderer keeps is settled.
  for (int i = 0; i < 360; ++i) host.RunFrame(1.0 / 60, i >= 350);
  if (state.range(1) == 0)
    for (OutlineManager* m : engine::GameObject::FindObjectsOfType<OutlineManager>()) m->setEnabled(false);
  const double cpu0 = ProcessCpuSeconds();
  const uint64_t world0 = host.worldPixelsDrawn();
  // Under `valgrind --tool=callgrind --instr-atstart=no` only the measured frames are counted.
  CALLGRIND_START_INSTRUMENTATION;
  CALLGRIND_ZERO_STATS;
  for (auto _ : state) {
    host.RunFrame(1.0 / 60);
    glFinish();
  }
  CALLGRIND_DUMP_STATS;
  CALLGRIND_STOP_INSTRUMENTATION;
  // The share of the world's pixels drawn again a frame; the rest is kept from the last one.
  state.counters["world_drawn"] =
      double(host.worldPixelsDrawn() - world0) / (1280.0 * 720.0 * double(std::max<int64_t>(state.iterations(), 1)));
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  // All threads, the software renderer's included: the machine's load changes fps, this far less.
  state.counters["cpu_ms"] = (ProcessCpuSeconds() - cpu0) * 1000 / double(std::max<int64_t>(state.iterations(), 1));
  host.Close();
}
void BM_DesktopTownFrame(benchmark::State& state) { TownFrame(state, false); }
BENCHMARK(BM_DesktopTownFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Args({2, 1})
    ->Args({0, 1})
    ->Args({2, 0})
    ->Args({1, 0})
    ->Args({0, 0});

void BM_DesktopTownFrameLaterVisit(benchmark::State& state) { TownFrame(state, true); }
BENCHMARK(BM_DesktopTownFrameLaterVisit)->Unit(benchmark::kMillisecond)->UseRealTime()->Args({2, 1});

}  // namespace

BENCHMARK_MAIN();
