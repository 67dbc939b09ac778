#include "engine/render/post_effects.h"

#include <set>
#include "engine/core/runtime.h"

namespace engine {
namespace {
std::set<std::string>& On() {
  static std::set<std::string> s;
  return s;
}
}  // namespace

void PostEffects::SetEnabled(const std::string& name, bool on) {
  if (on)
    On().insert(name);
  else
    On().erase(name);
}

bool PostEffects::IsEnabled(const std::string& name) { return On().count(name) != 0; }

std::vector<std::string> PostEffects::EnabledNames() { return {On().begin(), On().end()}; }

void PostEffects::Reset() { On().clear(); }

}  // namespace engine

namespace engine {
namespace {
// A fresh engine (a new test host) starts from the defaults.
const bool kResetRegistered = (Runtime::AddResetHook([] { PostEffects::Reset(); }), true);
}  // namespace
}  // namespace engine
