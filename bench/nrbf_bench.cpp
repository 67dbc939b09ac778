// Writing and reading a 10,000-entry string -> Int32 store in the MS-NRBF layout of the world's
// save files (goal: under 0.5 ms each), and refusing a crafted file whose object ids would all
// collide in a hash table.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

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
BENCHMARK(BM_WriteInt32Store10k)->Unit(benchmark::kMicrosecond);

void BM_ReadInt32Store10k(benchmark::State& state) {
  const auto bytes = engine::nrbf::WriteInt32Dictionary(Store(10000)).value();
  for (auto _ : state) {
    auto d = engine::nrbf::ReadInt32Dictionary(bytes);
    if (!d) state.SkipWithError(d.error().c_str());
    benchmark::DoNotOptimize(d);
  }
}
BENCHMARK(BM_ReadInt32Store10k)->Unit(benchmark::kMicrosecond);

// 0.8 MB of string records whose ids are multiples of one large prime.
std::vector<uint8_t> CollidingIds() {
  std::vector<uint8_t> b = {0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0};
  for (int32_t i = 1; b.size() < 800000; ++i) {
    const int32_t id = (i % 2000 + 1) * 1000003;
    b.push_back(6);
    for (int k = 0; k < 4; ++k) b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(id) >> (8 * k)));
    b.push_back(1);
    b.push_back('s');
  }
  b.push_back(11);
  return b;
}

void BM_RefuseCollidingIds(benchmark::State& state) {
  const auto bytes = CollidingIds();
  for (auto _ : state) {
    auto g = engine::nrbf::ReadInt32Dictionary(bytes);
    if (g) state.SkipWithError("a stream of colliding ids was read");
    benchmark::DoNotOptimize(g);
  }
  state.SetLabel("goal: refused in well under a millisecond");
}
BENCHMARK(BM_RefuseCollidingIds)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
