#pragma once
// Memory for engine objects: per-size free lists, so creating and destroying many small objects
// (a template instantiated, a scene loaded or torn down) is a list push or pop instead of a
// heap search. Each thread keeps its own lists; memory freed on another thread joins that
// thread's list. Under AddressSanitizer every object comes from the heap, so use after free is
// still caught.
#include <cstddef>

namespace engine {

class ObjectMemory {
 public:
  static void* Allocate(std::size_t size);
  static void Free(void* p, std::size_t size) noexcept;
};

// For the small lists every object keeps (a game object's components and children).
template <class T>
struct ObjectAllocator {
  using value_type = T;
  ObjectAllocator() = default;
  template <class U>
  ObjectAllocator(const ObjectAllocator<U>&) {}  // NOLINT(google-explicit-constructor): rebinding
  T* allocate(std::size_t n) { return static_cast<T*>(ObjectMemory::Allocate(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { ObjectMemory::Free(p, n * sizeof(T)); }
  friend bool operator==(const ObjectAllocator&, const ObjectAllocator&) { return true; }
};

}  // namespace engine
