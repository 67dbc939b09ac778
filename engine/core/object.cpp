#include "engine/core/object.h"

namespace engine {

namespace {
// Constant-initialised, so every handle operation reaches them without a guard check. The table
// is never destroyed: handles kept in statics of other libraries are released at exit, after a
// destroyed table would be gone. Index 0 is the null handle; its slot is added with the first
// object.
struct Table {
  constexpr Table() : slots() {}
  ~Table() {}  // leaves `slots` alone on purpose
  union {
    std::vector<ObjectRegistry::Slot> slots;
  };
};
constinit Table table;
constinit uint32_t freeHead = 0;
}  // namespace

std::vector<ObjectRegistry::Slot>& ObjectRegistry::Slots() { return table.slots; }
uint32_t& ObjectRegistry::FreeHead() { return freeHead; }

uint32_t ObjectRegistry::Register(Object* o, uint32_t& generationOut) {
  auto& s = Slots();
  if (s.empty()) s.emplace_back();
  uint32_t index = FreeHead();
  if (index != 0) {
    FreeHead() = s[index].nextFree;
  } else {
    index = static_cast<uint32_t>(s.size());
    s.emplace_back();
  }
  s[index].object = o;
  s[index].refs = 0;
  generationOut = s[index].generation;
  return index;
}

void ObjectRegistry::Unregister(uint32_t index) {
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
