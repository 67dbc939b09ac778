#pragma once
// A place of the world where recipes of one kind are shown (a kitchen, a garage).
#include <vector>

#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "world/inventory/items_data_base.h"

namespace world::inventory {

class CraftPlace : public engine::Behaviour {
  KL_COMPONENT(CraftPlace, engine::Behaviour)

 public:
  RecipeType type = RecipeType::Kitchen;
  engine::Ref<ItemsDataBase> _dataBase;
  std::vector<engine::Ref<RecipeData>> Recipes;

  void Awake() override;
  static void Reflect(engine::Reflector<CraftPlace>& r);
};

}  // namespace world::inventory
