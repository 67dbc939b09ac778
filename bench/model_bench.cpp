// Cost of reading the child's glTF model (objects, meshes, clips) from its file, and of placing
// a copy of the loaded model in a scene.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/content/instantiate.h"
#include "engine/content/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/host/headless_host.h"
#include "engine/model/gltf_reader.h"

namespace {

// Built at start-up from KL_SOURCE_DIR, so the benchmark finds the file whatever directory it is
// run from.
const std::string kChild = std::string(KL_SOURCE_DIR) + "/content/Resources/Town/Characters/Child.gltf";

void BM_ReadChildModel(benchmark::State& state) {
  engine::HeadlessHost host;
  for (auto _ : state) {
    // Made anew for each read so that no read starts with an earlier one's content. Freeing the
    // content at the end of the loop body is therefore part of the measured time.
    engine::ModelContent out;
    std::string error;
    if (!engine::ReadGltf(kChild, out, error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(out.root.get());
  }
}
BENCHMARK(BM_ReadChildModel)->Unit(benchmark::kMicrosecond);

void BM_PlaceChildModel(benchmark::State& state) {
  engine::HeadlessHost host;
  engine::Resources::SetContentRoot(std::string(KL_SOURCE_DIR) + "/content");
  engine::GameObject* model = engine::Resources::Load<engine::GameObject>("Town/Characters/Child");
  // A skip set before the loop makes the benchmark library run no iterations, so Instantiate is
  // not reached with a null model.
  if (!model) state.SkipWithError("no child model");
  for (auto _ : state) {
    engine::GameObject* copy = engine::Instantiate(model);
    benchmark::DoNotOptimize(copy);
    // The copy is destroyed with the clock stopped: the scene stays the same size from one
    // iteration to the next, and the figure covers placing alone.
    state.PauseTiming();
    engine::DestroyImmediate(copy);
    state.ResumeTiming();
  }
  engine::Resources::Reset();
}
BENCHMARK(BM_PlaceChildModel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
