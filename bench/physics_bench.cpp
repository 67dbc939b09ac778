// 2D physics: point hit test among many colliders (goal: under 50 us with 2,000 colliders),
// including the sync of transforms every query does.
#include <benchmark/benchmark.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/host/headless_host.h"
#include "engine/physics/colliders_2d.h"
#include "engine/physics/physics_2d.h"

namespace {

// Lays the objects out in rows of 50, 1.5 units apart, boxes and circles by turns. Object 123
// lands in column 23 of row 2, at (34.5, 3) with z 4, and gets a box. The holder exists in both
// variants, so they differ in parenting alone.
void Build(int count, bool underParent) {
  engine::GameObject* holder = engine::GameObject::Create("Holder");
  for (int i = 0; i < count; ++i) {
    engine::GameObject* g = engine::GameObject::Create("c");
    if (underParent) g->SetParent(holder, false);
    g->transform()->setPosition({static_cast<float>(i % 50) * 1.5f, static_cast<float>(i / 50) * 1.5f,
                                 static_cast<float>(i % 7)});
    if (i % 2)
      g->AddComponent<engine::BoxCollider2D>();
    else
      g->AddComponent<engine::CircleCollider2D>();
  }
}

void BM_OverlapPoint(benchmark::State& state) {
  engine::HeadlessHost host;
  Build(static_cast<int>(state.range(0)), state.range(1) != 0);
  // One frame runs before the clock starts, so first-frame work on the new objects stays out of
  // the figure.
  host.Step();
  float x = 0;
  for (auto _ : state) {
    // Steps of 1.3 against a spacing of 1.5 make the point fall at changing offsets from the
    // colliders of row 8 (y = 12). Once x has passed 70 it goes back to 0.
    x = x > 70 ? 0 : x + 1.3f;
    benchmark::DoNotOptimize(engine::Physics2D::OverlapPoint({x, 12.1f}));
  }
}
BENCHMARK(BM_OverlapPoint)->Args({2000, 0})->Args({2000, 1})->Unit(benchmark::kMicrosecond);

void BM_OverlapCircleNonAlloc(benchmark::State& state) {
  engine::HeadlessHost host;
  Build(2000, false);
  host.Step();
  // The query writes into this fixed array, reused by each iteration. Its centre (20, 20) is half
  // a unit in x and y from the collider at (19.5, 19.5).
  engine::Collider2D* buffer[30];
  for (auto _ : state)
    benchmark::DoNotOptimize(engine::Physics2D::OverlapCircleNonAlloc({20, 20}, 0.1f, buffer));
}
BENCHMARK(BM_OverlapCircleNonAlloc)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
