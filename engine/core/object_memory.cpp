#include "engine/core/object_memory.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define KL_OBJECT_MEMORY_FROM_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KL_OBJECT_MEMORY_FROM_HEAP 1
#endif
#endif

namespace engine {

#ifdef KL_OBJECT_MEMORY_FROM_HEAP

void* ObjectMemory::Allocate(std::size_t size) { return ::operator new(size); }
void ObjectMemory::Free(void* p, std::size_t) noexcept { ::operator delete(p); }

#else

namespace {
constexpr std::size_t kGrain = 16;  // the heap's own alignment: every class keeps it
constexpr std::size_t kLargest = 1024;  // bigger objects are rare; they use the heap
constexpr std::size_t kClasses = kLargest / kGrain;
constexpr std::size_t kBlock = 16 * 1024;

struct FreeNode {
  FreeNode* next;
};

// Initial-exec: the engine's libraries are loaded with the program, so a list is one load away.
__attribute__((tls_model("initial-exec"))) thread_local FreeNode* freeLists[kClasses];

std::size_t ClassOf(std::size_t size) { return (size + kGrain - 1) / kGrain - 1; }

// Out of line, so the common path stays a few instructions without a stack frame.
__attribute__((noinline)) FreeNode* Refill(std::size_t cls) {
  const std::size_t size = (cls + 1) * kGrain;
  const std::size_t count = kBlock / size;
  // Blocks are never given back: the lists keep them for the next objects of their size. They
  // start on a cache line, so where objects fall in the lines does not depend on what the heap
  // held before.
  char* block = static_cast<char*>(::operator new(count * size, std::align_val_t{64}));
  FreeNode* head = nullptr;
  for (std::size_t i = count; i-- > 1;) {
    auto* n = reinterpret_cast<FreeNode*>(block + i * size);
    n->next = head;
    head = n;
  }
  freeLists[cls] = head;
  return reinterpret_cast<FreeNode*>(block);
}
}  // namespace

void* ObjectMemory::Allocate(std::size_t size) {
  if (size == 0 || size > kLargest) return ::operator new(size);
  const std::size_t cls = ClassOf(size);
  FreeNode* n = freeLists[cls];
  if (n == nullptr) return Refill(cls);
  freeLists[cls] = n->next;
  return n;
}

void ObjectMemory::Free(void* p, std::size_t size) noexcept {
  if (p == nullptr) return;
  if (size == 0 || size > kLargest) {
    ::operator delete(p);
    return;
  }
  const std::size_t cls = ClassOf(size);
  auto* n = static_cast<FreeNode*>(p);
  n->next = freeLists[cls];
  freeLists[cls] = n;
}

#endif

}  // namespace engine
