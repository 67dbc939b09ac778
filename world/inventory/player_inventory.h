#pragma once
// The player's two inventories in the world: the general one and the one for items received
// in quests. Quests test both together; waking, it becomes the store the quests use.
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "world/inventory/inventory_data.h"

namespace world::inventory {

class PlayerInventory : public engine::Behaviour {
  KL_COMPONENT(PlayerInventory, engine::Behaviour)

 public:
  static inline engine::Ref<PlayerInventory> Instance;

  engine::Ref<InventoryData> inventoryData;
  engine::Ref<InventoryData> questInventoryData;

  int GetItemCount(const ItemData* itemData) const;
  bool IsEnoughItemCount(const ItemData* itemData, int count) const { return GetItemCount(itemData) >= count; }

  void Awake() override;
  static void Reflect(engine::Reflector<PlayerInventory>& r);
};

}  // namespace world::inventory
