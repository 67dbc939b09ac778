/*
 * Loads the item database when the place wakes and refills its recipe list with those of its own
 * type, logging each id.
 */
#include "world/inventory/craft_place.h"

#include "engine/core/log.h"

namespace world::inventory {

KL_REGISTER(CraftPlace)

void CraftPlace::Awake() {
  _dataBase = ItemsDataBase::Load();
  Recipes.clear();
  if (ItemsDataBase* db = _dataBase.get()) {
    for (RecipeData* r : db->GetRecipes(type)) {
      Recipes.emplace_back(r);
      engine::Log::Infof("{}", r->id);
    }
  }
}

void CraftPlace::Reflect(engine::Reflector<CraftPlace>& r) { r.Field("type", &CraftPlace::type); }

}  // namespace world::inventory
