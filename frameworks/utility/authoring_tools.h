#pragma once
// Helpers designers run on content while they build scenes and templates (nothing in the game
// calls them): square block layouts, adding a template as a child, named dividers.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace frameworks::utility {

// Lays the children out as a square grid on a 2.12 pitch centred on the object and orders them
// row by row from the bottom row up.
class BlocksAligner : public engine::Behaviour {
  KL_COMPONENT(BlocksAligner, engine::Behaviour)

 public:
  static constexpr float Pitch = 2.12f;

  void AlignBlocks();
  // (destination, source) sibling pairs for a square of `size`, sorted.
  static std::vector<std::pair<int, int>> BuildSiblingOrder(int size);

  static void Reflect(engine::Reflector<BlocksAligner>& r);
};

// Adds its template as a child, keeping the template's world position.
class ChildObjectAdder : public engine::Behaviour {
  KL_COMPONENT(ChildObjectAdder, engine::Behaviour)

 public:
  engine::Ref<engine::Transform> objectToAdd;
  void AddObjects();

  static void Reflect(engine::Reflector<ChildObjectAdder>& r);
};

// A divider in a long list of objects: named with dashes around its group name, all dividers
// under one parent padded to one width.
class HierarchyDelimiter : public engine::Behaviour {
  KL_COMPONENT(HierarchyDelimiter, engine::Behaviour)

 public:
  static constexpr int DashCount = 8;
  std::string groupName;

  // The edit hook: renames every divider under the same parent.
  void OnValidate();

  static void Reflect(engine::Reflector<HierarchyDelimiter>& r);
};

}  // namespace frameworks::utility
