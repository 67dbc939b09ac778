// Engine objects come from per-size free lists: sizes, alignment and reuse must never let two
// live objects share memory.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "engine/core/game_object.h"
#include "engine/host/headless_host.h"

using namespace engine;

namespace {

template <size_t Size, size_t Align>
struct alignas(Align) Payload : Component {
  unsigned char bytes[Size];
};

// Fills each live payload with its own byte, frees every other one, allocates again and
// checks that no survivor was overwritten.
template <class P>
void CheckSize() {
  SCOPED_TRACE(testing::Message() << "payload of " << sizeof(P) << " bytes, aligned " << alignof(P));
  std::vector<std::unique_ptr<GameObject>> objects;
  std::vector<P*> payloads;
  auto make = [&] {
    objects.push_back(GameObject::CreateDetached("o"));
    P* p = objects.back()->template AddComponent<P>();
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % alignof(P), 0u);
    std::memset(p->bytes, static_cast<int>(payloads.size() % 251), sizeof(p->bytes));
    payloads.push_back(p);
  };
  for (int i = 0; i < 300; ++i) make();
  for (size_t i = 0; i < objects.size(); i += 2) {
    objects[i].reset();
    payloads[i] = nullptr;
  }
  for (int i = 0; i < 200; ++i) make();
  for (size_t i = 0; i < payloads.size(); ++i) {
    if (!payloads[i]) continue;
    const auto want = static_cast<unsigned char>(i % 251);
    for (unsigned char b : payloads[i]->bytes) ASSERT_EQ(b, want) << "payload " << i;
  }
}

TEST(ObjectMemory, ObjectsOfEverySizeKeepTheirBytesAndAlignment) {
  HeadlessHost host;
  CheckSize<Payload<1, 8>>();
  CheckSize<Payload<40, 16>>();
  CheckSize<Payload<900, 16>>();  // near the largest pooled size
  CheckSize<Payload<4000, 16>>();  // from the heap
  CheckSize<Payload<24, 64>>();   // over-aligned
}

}  // namespace
