#pragma once
// Names of the 32 object layers: the engine's own (0 "Default", 1 "TransparentFX", 2 "Ignore
// Raycast", 4 "Water", 5 "UI") and the project's, listed in build.json ("layers": {name: index}).
#include <initializer_list>
#include <string>

namespace engine {

class LayerMask {
 public:
  static int NameToLayer(const std::string& name);  // -1 when unknown
  static std::string LayerToName(int layer);        // "" when unnamed
  // Bits of the named layers; unknown names add nothing.
  static int GetMask(std::initializer_list<std::string> names);
  static void SetName(int layer, const std::string& name);  // project layers 6..31 (8..31 by convention)
  static void Reset();                                       // the engine's own names only
};

}  // namespace engine
