// Cost of ordering a scene's sprites for drawing, flat and inside sorting groups.
#include <benchmark/benchmark.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/host/headless_host.h"
#include "engine/render/draw_list.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_renderer.h"

namespace {

// Spreads the sprites over layers, orders and depths with periods of 3, 5 and 13, so a combination
// comes back only after 195 sprites and creation order is not the drawing order. Grouped, each
// tenth sprite opens a new group: sprite 37 sits in the one made at 30, whose order is 2, and
// itself has layer "Default", order 2 and z 11.
void Build(int count, bool grouped) {
  engine::SortingLayers::Set({"Background", "Default", "Foreground"});
  static const char* layers[] = {"Background", "Default", "Foreground"};
  engine::Ref<engine::Sprite> sprite = engine::Sprite::Create(nullptr, engine::Rect{0, 0, 100, 100}, {0.5f, 0.5f});
  // Stays null in the flat variant, which leaves the sprites without a parent.
  engine::GameObject* group = nullptr;
  for (int i = 0; i < count; ++i) {
    if (grouped && i % 10 == 0) {
      group = engine::GameObject::Create("group");
      group->AddComponent<engine::SortingGroup>()->sortingOrder = i % 7;
    }
    engine::GameObject* g = engine::GameObject::Create("s");
    if (group) g->SetParent(group, false);
    g->transform()->setPosition({0, 0, static_cast<float>(i % 13)});
    auto* r = g->AddComponent<engine::SpriteRenderer>();
    r->sprite = sprite;
    r->sortingLayerName = layers[i % 3];
    r->sortingOrder = i % 5;
  }
}

void BM_DrawList(benchmark::State& state) {
  engine::HeadlessHost host;
  Build(static_cast<int>(state.range(0)), state.range(1) != 0);
  for (auto _ : state) benchmark::DoNotOptimize(engine::BuildDrawList());
  // Counts sprites rather than lists, so the report gives sprites ordered per second.
  state.SetItemsProcessed(state.iterations() * state.range(0));
  engine::SortingLayers::Reset();
}
BENCHMARK(BM_DrawList)->Args({1000, 0})->Args({1000, 1});

}  // namespace
BENCHMARK_MAIN();
