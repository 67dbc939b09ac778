/*
 * Loads the item database, wakes its items on the first load and answers lookups by recipe type,
 * position or id. The lookups hand out pointers to items held by the list and give null or an
 * empty list when nothing fits.
 */
#include "world/inventory/items_data_base.h"

#include "engine/content/resources.h"
#include "engine/core/log.h"

namespace world::inventory {

KL_REGISTER(ItemsDataBase)

ItemsDataBase* ItemsDataBase::Load() {
  auto* db = engine::Resources::Load<ItemsDataBase>(kPath);
  if (db == nullptr) {
    engine::Log::Error("ItemsDataBase: no item database at \"Items/Database\"");
    return nullptr;
  }
  if (!db->woken_) {
    // Set before the items wake, so later calls return the same asset without running OnEnable
    // again.
    db->woken_ = true;
    // Made items first, so that a recipe copies a woken item.
    for (auto& item : db->items)
      if (ItemData* i = item.get(); i && i->type != ItemType::Recipe) i->OnEnable();
    for (auto& item : db->items)
      if (ItemData* i = item.get(); i && i->type == ItemType::Recipe) i->OnEnable();
  }
  return db;
}

std::vector<RecipeData*> ItemsDataBase::GetRecipes(RecipeType recipeType) const {
  std::vector<RecipeData*> out;
  for (const auto& item : items) {
    // The cast turns an empty reference or another kind of item into null, so both are skipped.
    auto* recipe = dynamic_cast<RecipeData*>(item.get());
    if (recipe && recipe->type == ItemType::Recipe && recipe->recipeType == recipeType) out.push_back(recipe);
  }
  return out;
}

ItemData* ItemsDataBase::ItemAt(int position) const {
  // Zero and negative positions mean no item and are not logged. With 3 items, position 1 reads
  // index 0, 3 reads index 2, and 4 is logged.
  if (position <= 0) return nullptr;
  if (position > static_cast<int>(items.size())) {
    engine::Log::Errorf("ItemsDataBase: no item at position {} of {}", position, items.size());
    return nullptr;
  }
  return items[static_cast<size_t>(position - 1)].get();
}

ItemData* ItemsDataBase::FindById(int id) const {
  for (const auto& item : items)
    if (ItemData* i = item.get(); i && i->id == id) return i;
  return nullptr;
}

void ItemsDataBase::LoadItems() {
  items.clear();
  for (ItemData* i : engine::Resources::LoadAll<ItemData>("Items")) items.emplace_back(i);
}

void ItemsDataBase::Reflect(engine::Reflector<ItemsDataBase>& r) { r.Field("items", &ItemsDataBase::items); }

}  // namespace world::inventory
