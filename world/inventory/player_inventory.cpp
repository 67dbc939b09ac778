#include "world/inventory/player_inventory.h"

#include "engine/core/runtime.h"
#include "world/inventory/items_data_base.h"
#include "world/quests/quest_inventory.h"

namespace world::inventory {

KL_REGISTER(PlayerInventory)

namespace {
const bool kResetRegistered = (engine::Runtime::AddResetHook([] { PlayerInventory::Instance = nullptr; }), true);
}

namespace {
// Quests name an item by its place in the item database; what they hand out goes into the
// quest inventory, and their checks count both inventories.
ItemData* QuestItem(int position) {
  ItemsDataBase* db = ItemsDataBase::Load();
  return db ? db->ItemAt(position) : nullptr;
}
}  // namespace

void PlayerInventory::Awake() {
  Instance = this;
  world::quests::QuestInventory::Install({
      [](int position, int count) {
        PlayerInventory* p = Instance.get();
        InventoryData* quest = p ? p->questInventoryData.get() : nullptr;
        if (quest) quest->AddItem(QuestItem(position), count);
      },
      [](int position) {
        PlayerInventory* p = Instance.get();
        return p ? p->GetItemCount(QuestItem(position)) : 0;
      }});
}

int PlayerInventory::GetItemCount(const ItemData* itemData) const {
  int n = 0;
  if (const InventoryData* d = inventoryData.get()) n += d->GetItemCount(itemData);
  if (const InventoryData* d = questInventoryData.get()) n += d->GetItemCount(itemData);
  return n;
}

void PlayerInventory::Reflect(engine::Reflector<PlayerInventory>& r) {
  r.Field("inventoryData", &PlayerInventory::inventoryData)
      .Field("questInventoryData", &PlayerInventory::questInventoryData);
}

}  // namespace world::inventory
