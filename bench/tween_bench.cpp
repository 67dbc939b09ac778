// Cost of stepping running tweens: goal under 0.2 ms a frame for 1,000 of them.
#include <benchmark/benchmark.h>

#include "engine/core/game_object.h"
#include "engine/host/headless_host.h"
#include "engine/tween/tweens.h"

namespace {

void BM_Frame1000TransformTweens(benchmark::State& state) {
  engine::HeadlessHost host;
  for (int i = 0; i < 1000; ++i) {
    // The tweens are set up before the clock starts, so the figure covers stepping them and not
    // creating them.
    engine::Transform* t = engine::GameObject::Create("o")->transform();
    engine::Tweens::LocalMove(t, {10, 5, 0}, 2.0).SetEase(engine::Ease::InOutQuad).SetLoops(-1, engine::LoopType::Yoyo);
  }
  for (auto _ : state) host.Step();
  // Taken after the last frame: a count below 1,000 would mean that some tweens had ended and that
  // the later frames had less to step.
  state.counters["tweens"] = static_cast<double>(engine::Tweens::ActiveCount());
}
BENCHMARK(BM_Frame1000TransformTweens)->Unit(benchmark::kMicrosecond);

void BM_Frame1000FloatTweens(benchmark::State& state) {
  engine::HeadlessHost host;
  // Sized once and not grown afterwards, because the getters and setters below keep references to
  // its elements, which a reallocation would leave dangling.
  std::vector<float> values(1000, 0.0f);
  for (float& v : values)
    engine::Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 2.0).SetEase(engine::Ease::OutBack).SetLoops(-1);
  for (auto _ : state) host.Step();
  benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_Frame1000FloatTweens)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
