/*
 * Asset side of the item kinds: registration, reflected fields, and what a recipe derives when it
 * wakes. A recipe borrows its texts and icon from the item it makes, so that item has to be awake
 * first; ItemsDataBase::Load keeps this order.
 */
#include "world/inventory/item_data.h"

namespace world::inventory {

KL_REGISTER(ItemData)
KL_REGISTER(FoodItemData)
KL_REGISTER(FurnitureItemData)
KL_REGISTER(RecipeData)

void RecipeData::OnEnable() {
  const ItemData* made = itemToCraft.get();
  // A recipe with no item to craft keeps its own title, description and icon. Its id and price
  // stay its own in both cases.
  if (made == nullptr) return;
  title = made->title;
  description = made->description;
  icon = made->icon;
}

void ItemData::Reflect(engine::Reflector<ItemData>& r) {
  r.Field("id", &ItemData::id)
      .Field("type", &ItemData::type)
      .Field("icon", &ItemData::icon)
      .Field("title", &ItemData::title)
      .Field("description", &ItemData::description)
      .Field("price", &ItemData::price);
}

void FoodItemData::Reflect(engine::Reflector<FoodItemData>& r) { r.Field("healthBonus", &FoodItemData::healthBonus); }

void InventorySlot::Reflect(engine::Reflector<InventorySlot>& r) {
  r.Field("item", &InventorySlot::item).Field("count", &InventorySlot::count);
}

void RecipeData::Reflect(engine::Reflector<RecipeData>& r) {
  r.Field("recipeType", &RecipeData::recipeType)
      .Field("itemToCraft", &RecipeData::itemToCraft)
      .Field("secondsToCraft", &RecipeData::secondsToCraft)
      .Field("components", &RecipeData::components);
}

}  // namespace world::inventory
