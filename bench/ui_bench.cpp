// UI hit testing and layout over a screen-sized canvas with a few hundred graphics.
#include <benchmark/benchmark.h>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/host/headless_host.h"
#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/ui_raycaster.h"

using namespace engine;

namespace {

// A null parent makes a root object, as for the canvas. BuildGrid and BM_ForceRebuildGrid cast the
// transforms of these objects to RectTransform and use the result unchecked, so they rely on the
// objects being created with one.
GameObject* MakeUi(const std::string& name, GameObject* parent) {
  return GameObject::Attach(GameObject::CreateDetached(name, true), parent);
}

// A canvas holding a grid of `n` images.
GameObject* BuildGrid(int n) {
  GameObject* canvas = MakeUi("Canvas", nullptr);
  canvas->AddComponent<Canvas>();
  GameObject* panel = MakeUi("Panel", canvas);
  auto* rt = dynamic_cast<RectTransform*>(panel->transform());
  // Anchors at opposite corners with no extra size stretch the panel over the whole canvas, so the
  // grid has the full width to fill with cells 64 units apart (60 plus a gap of 4).
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 1};
  rt->sizeDelta = {0, 0};
  auto* grid = panel->AddComponent<GridLayoutGroup>();
  grid->cellSize = {60, 60};
  grid->spacing = {4, 4};
  for (int i = 0; i < n; ++i) MakeUi("Cell", panel)->AddComponent<Image>();
  return canvas;
}

void BM_RaycastAll(benchmark::State& state) {
  HeadlessHost host;
  BuildGrid(int(state.range(0)));
  // Runs one frame before the clock starts, so that the raycasts meet a canvas that has been
  // through a frame.
  host.Step();
  float x = 0;
  for (auto _ : state) {
    // Walks the point along y = 500 in steps of 37 up to 1924, then starts again at 0, so the
    // results are not those of one lucky spot.
    x = x > 1900 ? 0 : x + 37;
    benchmark::DoNotOptimize(UiRaycaster::RaycastAll({x, 500}));
  }
}
BENCHMARK(BM_RaycastAll)->Arg(100)->Arg(400);

void BM_ForceRebuildGrid(benchmark::State& state) {
  HeadlessHost host;
  GameObject* canvas = BuildGrid(int(state.range(0)));
  auto* rt = dynamic_cast<RectTransform*>(canvas->transform());
  for (auto _ : state) LayoutRebuilder::ForceRebuild(rt);
}
BENCHMARK(BM_ForceRebuildGrid)->Arg(100)->Arg(400);

}  // namespace

BENCHMARK_MAIN();
