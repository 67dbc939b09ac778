#pragma once
// Moves on whenever an object or component is freed or marked destroyed. An activation pass that
// finds it unchanged after a hook knows every object it holds is still alive, so it needs no
// handle look-up, and that a component list has only grown.
#include <cstdint>

namespace engine::detail {

extern __attribute__((visibility("hidden"))) uint64_t destroyEpoch;

inline void NoteDestroyed() { ++destroyEpoch; }

}  // namespace engine::detail
