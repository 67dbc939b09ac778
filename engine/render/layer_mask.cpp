/*
 * Keeps one table of 32 layer names and turns names into numbers and masks. Two static
 * initialisers connect it to the rest: a build settings reader that fills in the project's names,
 * and a runtime reset hook. Both go back to the engine's names first, so none from an earlier
 * project stay behind.
 */
#include "engine/render/layer_mask.h"

#include <array>

#include "engine/content/context.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/host/headless_host.h"

namespace engine {
namespace {

std::array<std::string, 32> Defaults() {
  std::array<std::string, 32> n;
  n[0] = "Default";
  n[1] = "TransparentFX";
  n[2] = "Ignore Raycast";
  n[4] = "Water";
  n[5] = "UI";
  return n;
}

// Built on first use, so it is ready even when another file's static initialiser asks for it
// early.
std::array<std::string, 32>& Names() {
  static std::array<std::string, 32> names = Defaults();
  return names;
}

const bool kReadsBuildSettings = [] {
  BuildSettingReaders().push_back([](const Json& j, const std::string& file) {
    // Comes before the check below, so settings without "layers" also clear earlier project names.
    LayerMask::Reset();
    if (!j.contains("layers")) return;
    if (!j["layers"].is_object()) throw ContentError(file + ": layers: expected names with layer numbers");
    for (const auto& [name, index] : j["layers"].items()) {
      if (!index.is_number_integer() || index.get<int>() < 6 || index.get<int>() > 31)
        throw ContentError(file + ": layers: " + name + ": expected a layer number from 6 to 31");
      LayerMask::SetName(index.get<int>(), name);
    }
  });
  return true;
}();

const bool kResetRegistered = (Runtime::AddResetHook([] { LayerMask::Reset(); }), true);

}  // namespace

int LayerMask::NameToLayer(const std::string& name) {
  // Unnamed slots hold an empty string, so an empty name would otherwise match layer 3.
  if (name.empty()) return -1;
  for (int i = 0; i < 32; ++i)
    if (Names()[size_t(i)] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) { return layer >= 0 && layer < 32 ? Names()[size_t(layer)] : ""; }

// "Water" and "UI" are layers 4 and 5, giving 16 | 32 = 48.
int LayerMask::GetMask(std::initializer_list<std::string> names) {
  int mask = 0;
  for (const std::string& n : names)
    if (int l = NameToLayer(n); l >= 0) mask |= 1 << l;
  return mask;
}

void LayerMask::SetName(int layer, const std::string& name) {
  if (layer < 6 || layer > 31) {
    Log::Errorf("LayerMask: layer {} is not a project layer; \"{}\" not named", layer, name);
    return;
  }
  Names()[size_t(layer)] = name;
}

void LayerMask::Reset() { Names() = Defaults(); }

}  // namespace engine
