// Frame cost, instantiate cost, scene-file load speed and scene teardown of the engine core.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "engine/content/instantiate.h"
#include "engine/content/object_file.h"
#include "engine/content/serialize.h"
#include "engine/core/runtime.h"
#include "engine/host/headless_host.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"

namespace {

// Measures the engine core with a tiny component whose update is one multiply-add, so the timings
// mostly show engine overhead. Four benchmarks step a populated world, copy an object tree, read a
// scene file and unload a scene; each constructs its own HeadlessHost before touching the engine.
// The copy and file benchmarks share one tree builder, whose detached tree serves as the source
// for copies or for JSON.
class Spinner : public engine::Component {
  KL_COMPONENT(Spinner, engine::Component)

 public:
  float speed = 1;
  float angle = 0;
  void Update() override { angle += speed * static_cast<float>(engine::Time::deltaTime()); }
  static void Reflect(engine::Reflector<Spinner>& r) { r.Field("speed", &Spinner::speed).Field("angle", &Spinner::angle); }
};
KL_REGISTER(Spinner)

void BM_Frame10000Components(benchmark::State& state) {
  engine::HeadlessHost host;
  for (int i = 0; i < 10000; ++i) engine::GameObject::Create("o")->AddComponent<Spinner>();
  // One frame runs untimed, so first-frame work does not count in the measured steps.
  host.Step();
  for (auto _ : state) engine::Runtime::Step(1.0 / 60.0);
  state.SetLabel("goal < 60 us per frame");
}
BENCHMARK(BM_Frame10000Components)->Unit(benchmark::kMicrosecond);

std::unique_ptr<engine::GameObject> MakeTemplate(int count) {
  auto root = engine::GameObject::CreateDetached("root");
  root->AddComponent<Spinner>();
  engine::GameObject* parent = root.get();
  // Every tenth child becomes the parent of those after it: 1 to 10 hang under the root, 11 to 20
  // under child10. A count of 200 gives 199 children and a chain ending at child190, so the tree
  // is both wide and deep.
  for (int i = 1; i < count; ++i) {
    auto g = engine::GameObject::CreateDetached("child" + std::to_string(i));
    g->AddComponent<Spinner>()->speed = static_cast<float>(i);
    // The move leaves g empty, so the next parent has to come from Attach's return value.
    engine::GameObject* raw = engine::GameObject::Attach(std::move(g), parent);
    if (i % 10 == 0) parent = raw;
  }
  return root;
}

void BM_Instantiate200(benchmark::State& state) {
  engine::HeadlessHost host;
  auto tmpl = MakeTemplate(200);
  for (auto _ : state) {
    engine::GameObject* g = engine::Instantiate(tmpl.get());
    benchmark::DoNotOptimize(g);
    state.PauseTiming();
    engine::DestroyImmediate(g);
    // A frame between copies, as in a running game, so the start queue never grows without end.
    engine::Runtime::Step(1.0 / 60.0);
    state.ResumeTiming();
  }
  state.SetLabel("goal < 25 us");
}
BENCHMARK(BM_Instantiate200)->Unit(benchmark::kMicrosecond);

void BM_LoadSceneFile1MB(benchmark::State& state) {
  engine::HeadlessHost host;
  auto tmpl = MakeTemplate(200);
  std::vector<const engine::GameObject*> roots;
  std::vector<std::unique_ptr<engine::GameObject>> keep;
  engine::Json objects = engine::Json::array();
  // The size is checked before each push, so the last tree carries the array to 1 MiB or past it.
  while (objects.dump().size() < (1u << 20)) {
    engine::Json one = engine::WriteObjectTrees({tmpl.get()});
    objects.push_back(one[0]);
  }
  // Ids must be unique across the file.
  int n = 0;
  // One counter serves objects and components: an object with one component gets o0 and c1, and
  // its first child starts at o2.
  std::function<void(engine::Json&)> renumber = [&](engine::Json& o) {
    o["id"] = "o" + std::to_string(n++);
    if (o.contains("components"))
      for (auto& c : o["components"]) c["$id"] = "c" + std::to_string(n++);
    if (o.contains("children"))
      for (auto& ch : o["children"]) renumber(ch);
  };
  for (auto& o : objects) renumber(o);
  std::string path = (std::filesystem::temp_directory_path() / "kl_bench_scene.scene.json").string();
  std::string text = engine::Json{{"objects", objects}}.dump(1);
  // The temporary stream closes at the end of this statement, so the text is flushed before the
  // first read.
  std::ofstream(path) << text;
  for (auto _ : state) {
    auto scene = engine::ReadSceneFile(path, 0);
    benchmark::DoNotOptimize(scene.get());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
  state.SetLabel("goal >= 50 MB/s");
  std::filesystem::remove(path);
}
BENCHMARK(BM_LoadSceneFile1MB)->Unit(benchmark::kMillisecond);

// Unloading a scene of many top-level objects: linear in their number.
void BM_UnloadSceneRoots(benchmark::State& state) {
  engine::HeadlessHost host;
  const int roots = static_cast<int>(state.range(0));
  engine::SceneManager::EnsureActiveScene();
  engine::SceneManager::SetBuildList({"Scenes/Many.scene.json"});
  engine::SceneManager::SetSceneBuilder([roots](const std::string& path, int index) {
    auto scene = std::make_unique<engine::Scene>("Many", path, index);
    for (int i = 0; i < roots; ++i) {
      auto g = engine::GameObject::CreateDetached("o");
      g->AddComponent<Spinner>();
      scene->AddRoot(std::move(g));
    }
    return scene;
  });
  for (auto _ : state) {
    state.PauseTiming();
    // The lookup below follows without a Tick, and its name must match the one the builder gives
    // the scene.
    engine::SceneManager::LoadScene("Many", engine::LoadSceneMode::Additive);
    engine::Scene* scene = engine::SceneManager::GetSceneByName("Many");
    state.ResumeTiming();
    engine::SceneManager::UnloadSceneAsync(scene);
    // Tick stays in the timed part because the unload is requested asynchronously.
    engine::SceneManager::Tick();
  }
  // Gives the linear fit its N; with linear cost, 20000 roots take about ten times as long as
  // 2000.
  state.SetComplexityN(roots);
}
BENCHMARK(BM_UnloadSceneRoots)->Arg(2000)->Arg(20000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
