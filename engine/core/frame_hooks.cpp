/*
 * Keeps one static list of callbacks and runs those of a phase in the order they were added.
 * Remove only empties an entry, so positions stay valid during a Run, which erases the empty ones
 * at its end.
 */
#include "engine/core/frame_hooks.h"

#include <algorithm>

namespace engine {
namespace {
struct Hook {
  FrameHooks::Id id;
  FramePhase phase;
  std::function<void()> fn;
};
std::vector<Hook>& Hooks() {
  static std::vector<Hook> hooks;
  return hooks;
}
FrameHooks::Id& NextId() {
  static FrameHooks::Id id = 1;
  return id;
}
}  // namespace

FrameHooks::Id FrameHooks::Add(FramePhase phase, std::function<void()> fn) {
  Id id = NextId()++;
  Hooks().push_back({id, phase, std::move(fn)});
  return id;
}

void FrameHooks::Remove(Id id) {
  auto& h = Hooks();
  for (auto& hook : h)
    if (hook.id == id) hook.fn = nullptr;
}

void FrameHooks::Run(FramePhase phase) {
  // Index loop: a hook may add hooks while it runs.
  auto& h = Hooks();
  for (size_t i = 0; i < h.size(); ++i) {
    if (h[i].phase == phase && h[i].fn) {
      // Called from a copy, since a hook may add others and reallocate the list, or remove itself.
      auto fn = h[i].fn;
      fn();
    }
  }
  h.erase(std::remove_if(h.begin(), h.end(), [](const Hook& x) { return !x.fn; }), h.end());
}

void FrameHooks::Clear() { Hooks().clear(); }

}  // namespace engine
