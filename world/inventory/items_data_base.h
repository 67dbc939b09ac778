#pragma once
// Every item of the world, loaded from "Items/Database". Quests name an item by its 1-based
// position in `items` (0: none).
#include <vector>

#include "engine/content/assets.h"
#include "engine/content/serialize.h"
#include "world/inventory/item_data.h"

namespace world::inventory {

class ItemsDataBase : public engine::ScriptableObject {
  KL_ASSET(ItemsDataBase, engine::ScriptableObject)

 public:
  static constexpr const char* kPath = "Items/Database";
  std::vector<engine::Ref<ItemData>> items;

  // The database, its items woken once; none (logged) when the asset is missing.
  static ItemsDataBase* Load();

  std::vector<RecipeData*> GetRecipes(RecipeType recipeType) const;
  // 1-based; none for 0 or a position past the list (logged).
  ItemData* ItemAt(int position) const;
  ItemData* FindById(int id) const;
  // Every item asset under "Items".
  void LoadItems();

  static void Reflect(engine::Reflector<ItemsDataBase>& r);

 private:
  bool woken_ = false;
};

}  // namespace world::inventory
