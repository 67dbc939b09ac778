#include "world/inventory/item_data.h"

namespace world::inventory {

KL_REGISTER(ItemData)
KL_REGISTER(FoodItemData)
KL_REGISTER(FurnitureItemData)
KL_REGISTER(RecipeData)

void RecipeData::OnEnable() {
  const ItemData* made = itemToCraft.get();
  if (made == nullptr) return;
  title = made->title;
  description = made->description;
  icon = made->icon;
}

}  // namespace world::inventory
