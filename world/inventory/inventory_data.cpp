/*
 * Adds items to slots and counts them, matching by pointer, so two assets with equal content are
 * different items.
 */
#include "world/inventory/inventory_data.h"

#include "engine/core/log.h"

namespace world::inventory {

KL_REGISTER(InventoryData)

void InventoryData::AddItem(ItemData* itemData, int count) {
  if (itemData == nullptr) {
    engine::Log::Warning("InventoryData: no item to add");
    return;
  }
  for (InventorySlot& slot : container) {
    if (slot.item.get() == itemData) {
      slot.AddCount(count);
      return;
    }
  }
  // Capacity limits slots, not pieces.
  if (static_cast<int>(container.size()) < capacity) container.emplace_back(itemData, count);
}

int InventoryData::GetItemCount(const ItemData* itemData) const {
  int sum = 0;
  if (itemData == nullptr) return 0;
  // Content can fill the container too, so an item may sit in several slots: 3 and 4 give 7.
  for (const InventorySlot& slot : container)
    if (slot.item.get() == itemData) sum += slot.count;
  return sum;
}

void InventoryData::Reflect(engine::Reflector<InventoryData>& r) {
  r.Field("capacity", &InventoryData::capacity).Field("container", &InventoryData::container);
}

}  // namespace world::inventory
