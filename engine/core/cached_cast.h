#pragma once
// dynamic_cast from a class's one and only base of type `From`, with its answer kept per
// most-derived type: every object of one type holds its T (or none) at the same offset from
// that base. A frame asks for components by type some ten thousand times, and dynamic_cast
// across shared libraries compares type names as strings.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace engine {

namespace cached_cast_detail {

// One slot: the most-derived type's type_info address above, the offset in the low 16 bits.
constexpr uint64_t kOffsetBits = 16;
constexpr int64_t kNone = -(int64_t(1) << (kOffsetBits - 1));  // the type holds no T
constexpr size_t kSlots = 128;

inline uint64_t Pack(const std::type_info* type, int64_t offset) {
  return uint64_t(reinterpret_cast<uintptr_t>(type)) << kOffsetBits | (uint64_t(offset) & ((1u << kOffsetBits) - 1));
}

}  // namespace cached_cast_detail

// `p` must point at the only `From` of its object (as a std::unique_ptr<From> does).
template <class T, class From>
T* CachedCast(From* p) {
  if constexpr (std::is_base_of_v<T, From>) {
    return p;
  } else {
    namespace d = cached_cast_detail;
    if (!p) return nullptr;
    const std::type_info* type = &typeid(*p);
    // Slots are single words, so threads that race over one only ever cost a dynamic_cast.
    static std::atomic<uint64_t> slots[d::kSlots];
    std::atomic<uint64_t>& slot = slots[(reinterpret_cast<uintptr_t>(type) >> 4) % d::kSlots];
    const uint64_t seen = slot.load(std::memory_order_relaxed);
    if (seen >> d::kOffsetBits == uint64_t(reinterpret_cast<uintptr_t>(type))) {
      const auto offset = int64_t(int16_t(uint16_t(seen & ((1u << d::kOffsetBits) - 1))));
      return offset == d::kNone ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(p) + offset);
    }
    T* t = dynamic_cast<T*>(p);
    const int64_t offset = t ? int64_t(reinterpret_cast<char*>(t) - reinterpret_cast<char*>(p)) : d::kNone;
    // A type whose address does not survive the shift, or an offset too far, is not kept.
    const bool keeps = reinterpret_cast<uintptr_t>(type) >> (64 - d::kOffsetBits) == 0 &&
                       (!t || (offset > d::kNone && offset < -d::kNone));
    if (keeps) slot.store(d::Pack(type, offset), std::memory_order_relaxed);
    return t;
  }
}

}  // namespace engine
