// Pointer hit test over many 2D colliders (goal: under 50 µs per test with 2,000 colliders).
#include <benchmark/benchmark.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/events/pointer_raycast.h"
#include "engine/host/headless_host.h"
#include "engine/physics/colliders_2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

namespace {

using namespace engine;

// A 50x40 grid of overlapping sprites with colliders filling the view, under an orthographic camera.
void BuildScene() {
  GameObject* c = GameObject::Create("Main Camera");
  c->setTag("MainCamera");
  c->transform()->setPosition({0, 0, -10});
  c->AddComponent<Camera>()->orthographic = true;
  for (int i = 0; i < 2000; ++i) {
    GameObject* g = GameObject::Create("Piece");
    g->transform()->setPosition({-8.5f + 0.35f * static_cast<float>(i % 50), -4.5f + 0.23f * static_cast<float>(i / 50), 0});
    g->AddComponent<SpriteRenderer>()->sortingOrder = i % 7;
    g->AddComponent<BoxCollider2D>()->setSize({1, 1});
  }
}

void BM_PointerHitTest2000Colliders(benchmark::State& state) {
  HeadlessHost host;
  BuildScene();
  host.Step();
  float x = 0;
  for (auto _ : state) {
    x = x > 1800 ? 100 : x + 37;
    PointerHit hit = PointerRaycast::Raycast({x, 540});
    benchmark::DoNotOptimize(hit.object);
  }
}
BENCHMARK(BM_PointerHitTest2000Colliders)->Unit(benchmark::kMicrosecond);

// The collider part alone, with the camera known: the sorting of hits that this service adds on
// top of the 2D query.
void BM_SceneHitTest2000Colliders(benchmark::State& state) {
  HeadlessHost host;
  BuildScene();
  host.Step();
  const Camera* cam = Camera::main();
  float x = 0;
  for (auto _ : state) {
    x = x > 1800 ? 100 : x + 37;
    PointerHit hit = PointerRaycast::RaycastScene({x, 540}, cam);
    benchmark::DoNotOptimize(hit.object);
  }
}
BENCHMARK(BM_SceneHitTest2000Colliders)->Unit(benchmark::kMicrosecond);

// The whole per-frame dispatch (hover test included) with the same scene.
void BM_FrameWithPointerOver2000Colliders(benchmark::State& state) {
  HeadlessHost host;
  BuildScene();
  host.Step();
  for (auto _ : state) host.Step();
}
BENCHMARK(BM_FrameWithPointerOver2000Colliders)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
