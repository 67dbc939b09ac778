#include "engine/core/object.h"

#include "engine/core/destroy_epoch.h"

namespace engine {

namespace detail {
constinit HandleTable handleTable;
uint64_t destroyEpoch = 0;
}  // namespace detail

namespace {
// Out of line: the table grows only while the number of live objects reaches a new high, so
// taking a freed slot stays a few instructions without a stack frame.
__attribute__((noinline)) uint32_t AddSlot(std::vector<HandleSlot>& s) {
  if (s.empty()) s.emplace_back();  // the null handle's
  s.emplace_back();
  return static_cast<uint32_t>(s.size() - 1);
}
}  // namespace

uint32_t ObjectRegistry::Register(Object* o, uint32_t& generationOut) {
  auto& s = Slots();
  uint32_t index = FreeHead();  // a freed slot implies the table exists
  if (index != 0)
    FreeHead() = s[index].nextFree;
  else
    index = AddSlot(s);
  s[index].object = o;
  s[index].refs = 0;
  generationOut = s[index].generation;
  return index;
}

void ObjectRegistry::Unregister(uint32_t index) {
  detail::NoteDestroyed();
  auto& s = Slots();
  s[index].object = nullptr;
  ++s[index].generation;
  if (s[index].generation == 0) s[index].generation = 1;
  s[index].refs = 0;
  s[index].nextFree = FreeHead();
  FreeHead() = index;
}

size_t ObjectRegistry::LiveCount() {
  size_t n = 0;
  for (const auto& slot : Slots()) n += slot.object != nullptr ? 1 : 0;
  return n;
}

Object::Object() { index_ = ObjectRegistry::Register(this, generation_); }
Object::~Object() { ObjectRegistry::Unregister(index_); }

}  // namespace engine
