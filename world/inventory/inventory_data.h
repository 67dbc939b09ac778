#pragma once
// An inventory: slots of items up to a capacity. A data asset edited at run time; its content
// lasts for the process (assets are loaded once and kept).
#include <vector>

#include "engine/content/assets.h"
#include "engine/content/serialize.h"
#include "world/inventory/item_data.h"

namespace world::inventory {

class InventoryData : public engine::ScriptableObject {
  KL_ASSET(InventoryData, engine::ScriptableObject)

 public:
  int capacity = 20;
  std::vector<InventorySlot> container;

  // More of a held item goes into its slot; a new kind takes a new slot while there is room,
  // and a full inventory ignores it.
  void AddItem(ItemData* itemData, int count);
  int GetItemCount(const ItemData* itemData) const;

  static void Reflect(engine::Reflector<InventoryData>& r);
};

}  // namespace world::inventory
