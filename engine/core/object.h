#pragma once
// Every engine object (game objects, components, assets) is reached through a checked handle.
// A handle holds a slot index and a generation; when the object dies the slot's generation
// moves on, so every stale handle tests false, and using one throws MissingReferenceError
// instead of touching freed memory.
#include <cstddef>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/object_memory.h"
#include "engine/core/type_info.h"

namespace engine {

class MissingReferenceError : public std::runtime_error {
 public:
  explicit MissingReferenceError(const std::string& what) : std::runtime_error(what) {}
};

class Object;

struct HandleSlot {
  Object* object = nullptr;  // handle-guard: the registry itself, cleared as the object dies
  uint32_t generation = 1;
  uint32_t nextFree = 0;
  int32_t refs = 0;  // handles held to assets: unused runtime assets can be unloaded
};

namespace detail {
// Every handle operation reads this table, so it is reached inline, without a call. Constant-
// initialised and never destroyed: handles kept in statics of other libraries are released at
// exit, after a destroyed table would be gone. Index 0 is the null handle; its slot is added
// with the first object.
struct HandleTable {
  constexpr HandleTable() : slots() {}
  ~HandleTable() {}  // leaves `slots` alone on purpose
  union {
    std::vector<HandleSlot> slots;
  };
  uint32_t freeHead = 0;
};
extern constinit HandleTable handleTable;
}  // namespace detail

class ObjectRegistry {
 public:
  using Slot = HandleSlot;
  static uint32_t Register(Object* o, uint32_t& generationOut);
  static void Unregister(uint32_t index);
  static Object* Lookup(uint32_t index, uint32_t generation) {
    auto& s = Slots();
    if (index == 0 || index >= s.size()) return nullptr;
    const Slot& slot = s[index];
    return slot.generation == generation ? slot.object : nullptr;
  }
  static void AddRef(uint32_t index, uint32_t generation) {
    auto& s = Slots();
    if (index != 0 && index < s.size() && s[index].generation == generation) ++s[index].refs;
  }
  static void Release(uint32_t index, uint32_t generation) {
    auto& s = Slots();
    if (index != 0 && index < s.size() && s[index].generation == generation) --s[index].refs;
  }
  static int32_t RefCount(uint32_t index) { return Slots()[index].refs; }
  static size_t LiveCount();

 private:
  static std::vector<Slot>& Slots() { return detail::handleTable.slots; }
  static uint32_t& FreeHead() { return detail::handleTable.freeHead; }
};

class Object : public Reflectable {
 public:
  Object();
  ~Object() override;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Engine objects come from ObjectMemory's free lists; a virtual destructor hands back the
  // size of the type being deleted.
  static void* operator new(std::size_t size) { return ObjectMemory::Allocate(size); }
  static void operator delete(void* p, std::size_t size) noexcept { ObjectMemory::Free(p, size); }
  // Over-aligned types keep the heap's aligned allocation.
  static void* operator new(std::size_t size, std::align_val_t a) { return ::operator new(size, a); }
  static void operator delete(void* p, std::size_t, std::align_val_t a) noexcept { ::operator delete(p, a); }

  const std::string& name() const { return name_; }
  virtual void setName(std::string n) { name_ = std::move(n); }
  uint32_t handleIndex() const { return index_; }
  uint32_t handleGeneration() const { return generation_; }
  // A stable id for the object's lifetime (unique among live objects).
  uint64_t GetInstanceID() const { return (static_cast<uint64_t>(generation_) << 32) | index_; }
  // True once the object is gone; raw pointers must not be kept past the frame.
  bool IsDestroyed() const { return destroyed_; }
  // Used by owners when they take an object down.
  void MarkDestroyedPublic() { destroyed_ = true; }

 protected:
  void MarkDestroyed() { destroyed_ = true; }
  std::string name_;

 private:
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
  bool destroyed_ = false;
  friend class Runtime;
  friend class GameObject;
};

// Checked handle to an engine object of type T.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) {  // NOLINT(google-explicit-constructor): handles stand in for references
    if (p != nullptr && !p->IsDestroyed()) {
      index_ = p->handleIndex();
      generation_ = p->handleGeneration();
      ObjectRegistry::AddRef(index_, generation_);
    }
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}
  Ref(const Ref& o) : index_(o.index_), generation_(o.generation_) { ObjectRegistry::AddRef(index_, generation_); }
  Ref(Ref&& o) noexcept : index_(o.index_), generation_(o.generation_) { o.index_ = 0; }
  Ref& operator=(const Ref& o) {
    if (this != &o) {
      ObjectRegistry::AddRef(o.index_, o.generation_);
      ObjectRegistry::Release(index_, generation_);
      index_ = o.index_;
      generation_ = o.generation_;
    }
    return *this;
  }
  Ref& operator=(Ref&& o) noexcept {
    if (this != &o) {
      ObjectRegistry::Release(index_, generation_);
      index_ = o.index_;
      generation_ = o.generation_;
      o.index_ = 0;
    }
    return *this;
  }
  ~Ref() { ObjectRegistry::Release(index_, generation_); }

  // The object, or nullptr when it never was or is gone (destroyed, even pending end of frame).
  T* get() const {
    Object* o = ObjectRegistry::Lookup(index_, generation_);
    if (o == nullptr || o->IsDestroyed()) return nullptr;
    return static_cast<T*>(o);
  }
  // The object; throws MissingReferenceError when it is gone.
  T& operator*() const { return *Checked(); }
  T* operator->() const { return Checked(); }
  explicit operator bool() const { return get() != nullptr; }
  bool IsNull() const { return get() == nullptr; }
  // True when the handle once pointed at an object that has since been destroyed.
  bool WasDestroyed() const { return index_ != 0 && get() == nullptr; }
  void reset() { *this = Ref(); }

  friend bool operator==(const Ref& a, const Ref& b) {
    // Every missing reference compares equal to null and to each other, as the Parts expect.
    T* pa = a.get();
    T* pb = b.get();
    return pa == pb;
  }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

  uint32_t index() const { return index_; }
  uint32_t generation() const { return generation_; }

 private:
  T* Checked() const {
    T* p = get();
    if (p == nullptr) {
      throw MissingReferenceError(index_ == 0 ? "The object reference is not set"
                                              : "The object of type has been destroyed but you are still trying to access it");
    }
    return p;
  }
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

namespace detail {
// A checked handle that does not count as a user of its object, for the engine's own
// snapshots within one call (did a hook destroy it meanwhile?), where counting only costs.
template <class T>
class SnapshotRef {
 public:
  SnapshotRef(T* p) {  // NOLINT(google-explicit-constructor): as Ref
    if (p != nullptr && !p->IsDestroyed()) {
      index_ = p->handleIndex();
      generation_ = p->handleGeneration();
    }
  }
  T* get() const {
    Object* o = ObjectRegistry::Lookup(index_, generation_);
    return o == nullptr || o->IsDestroyed() ? nullptr : static_cast<T*>(o);
  }
  explicit operator bool() const { return get() != nullptr; }

 private:
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};
}  // namespace detail

// Checked downcast: null when the object is not a U.
template <class U, class T>
Ref<U> RefCast(const Ref<T>& r) {
  return Ref<U>(dynamic_cast<U*>(r.get()));
}

}  // namespace engine
