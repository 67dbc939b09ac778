/*
 * Routes quest item additions and counts to the installed store's callbacks, or to a map in memory
 * where a callback is unset. The two callbacks are tested separately, so a store has to set both
 * for counts to include what was added.
 */
#include "world/quests/quest_inventory.h"

#include <map>

#include "engine/core/runtime.h"

namespace world::quests {

namespace {
std::map<int, int>& Own() {
  static std::map<int, int> items;
  return items;
}
QuestInventory::Store& Installed() {
  static QuestInventory::Store store;
  return store;
}
const bool kResetHook = [] {
  engine::Runtime::AddResetHook([] { QuestInventory::Reset(); });
  return true;
}();
}  // namespace

void QuestInventory::Install(Store store) { Installed() = std::move(store); }

void QuestInventory::AddItem(int itemId, int count) {
  if (itemId == 0 || count <= 0) return;
  if (Installed().add)
    Installed().add(itemId, count);
  else
    Own()[itemId] += count;
}

int QuestInventory::Count(int itemId) {
  if (Installed().count) return Installed().count(itemId);
  // Unlike operator[], find adds no zero entry for an item that is merely asked about.
  auto it = Own().find(itemId);
  return it == Own().end() ? 0 : it->second;
}

bool QuestInventory::IsEnoughItemCount(int itemId, int count) {
  return itemId != 0 && count >= 1 && Count(itemId) >= count;
}

void QuestInventory::Reset() {
  Installed() = {};
  Own().clear();
}

}  // namespace world::quests
