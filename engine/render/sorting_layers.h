#pragma once
// The project's ordered list of sorting layers. "Default" always exists; a layer's value is
// its place in the list (earlier layers are drawn first). IDs stay fixed for a name.
#include <string>
#include <vector>

namespace engine {

struct SortingLayer {
  std::string name;
  int id = 0;
  int value = 0;
};

class SortingLayers {
 public:
  // The layers in draw order. "Default" goes first unless the list names it elsewhere.
  static void Set(const std::vector<std::string>& names);
  static const std::vector<SortingLayer>& All();
  // Unknown names log an error once and count as "Default".
  static int ValueOf(const std::string& name);
  static int NameToID(const std::string& name);  // 0 ("Default") when unknown
  static std::string IDToName(int id);            // "" when unknown
  static bool Exists(const std::string& name);
  static void Reset();  // only "Default"
};

}  // namespace engine
