// Writing and reading a 10,000-entry string -> Int32 store in the MS-NRBF layout of the world's
// save files. Goal: under 5 ms each.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/nrbf/dictionaries.h"

namespace {

engine::nrbf::Int32Dictionary Store(int n) {
  engine::nrbf::Int32Dictionary d;
  d.entries.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) d.entries.emplace_back("quest_" + std::to_string(i), i);
  return d;
}

void BM_WriteInt32Store10k(benchmark::State& state) {
  const auto d = Store(10000);
  size_t bytes = 0;
  for (auto _ : state) {
    auto out = engine::nrbf::WriteInt32Dictionary(d);
    bytes = out.value().size();
    benchmark::DoNotOptimize(out);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WriteInt32Store10k)->Unit(benchmark::kMillisecond);

void BM_ReadInt32Store10k(benchmark::State& state) {
  const auto bytes = engine::nrbf::WriteInt32Dictionary(Store(10000)).value();
  for (auto _ : state) {
    auto d = engine::nrbf::ReadInt32Dictionary(bytes);
    if (!d) state.SkipWithError(d.error().c_str());
    benchmark::DoNotOptimize(d);
  }
}
BENCHMARK(BM_ReadInt32Store10k)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
