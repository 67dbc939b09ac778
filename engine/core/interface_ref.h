#pragma once
// Checked handle to an interface that engine objects implement (a component's animation or
// listener contract): reads as null once the object behind it is gone, like Ref<T>.
#include <type_traits>
#include <vector>

#include "engine/core/object.h"

namespace engine {

template <class I>
class InterfaceRef {
 public:
  InterfaceRef() = default;
  InterfaceRef(std::nullptr_t) {}
  InterfaceRef(I* p) : object_(dynamic_cast<Object*>(p)), raw_(object_ ? p : nullptr) {}  // NOLINT: stands in for a reference
  template <class J, class = std::enable_if_t<std::is_convertible_v<J*, I*>>>
  InterfaceRef(const InterfaceRef<J>& o) : object_(o.object()), raw_(o.get()) {}  // NOLINT

  // The interface, or nullptr when it never was or its object is gone.
  I* get() const { return object_ ? raw_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  const Ref<Object>& object() const { return object_; }

 private:
  Ref<Object> object_;
  I* raw_ = nullptr;  // read only through get(), while object_ is alive
};

template <class I>
std::vector<InterfaceRef<I>> InterfaceRefs(const std::vector<I*>& raw) {
  return {raw.begin(), raw.end()};
}

}  // namespace engine
