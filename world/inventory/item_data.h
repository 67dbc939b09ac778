#pragma once
// Items of the world as data assets: materials, furniture, food and recipes, and one inventory
// slot holding some of an item.
#include <vector>

#include "core/localization/localized_string.h"
#include "engine/content/assets.h"
#include "engine/content/serialize.h"

namespace world::inventory {

enum class ItemType : int { Recipe = 0, Material = 1, Furniture = 2, Food = 3 };
enum class RecipeType : int { Kitchen = 0, Garage = 1 };

class ItemData : public engine::ScriptableObject {
  KL_ASSET(ItemData, engine::ScriptableObject)

 public:
  int id = 0;
  ItemType type = ItemType::Recipe;
  engine::Ref<engine::Sprite> icon;
  core::localization::LocalizedString title;
  core::localization::LocalizedString description;
  int price = 0;

  // Run once the asset is loaded (by the item database): kinds set what they derive.
  virtual void OnEnable() {}

  static void Reflect(engine::Reflector<ItemData>& r);
};

class FoodItemData : public ItemData {
  KL_ASSET(FoodItemData, ItemData)

 public:
  int healthBonus = 0;
  FoodItemData() { type = ItemType::Food; }
  void OnEnable() override { type = ItemType::Food; }
  static void Reflect(engine::Reflector<FoodItemData>& r);
};

class FurnitureItemData : public ItemData {
  KL_ASSET(FurnitureItemData, ItemData)

 public:
  FurnitureItemData() { type = ItemType::Furniture; }
  void OnEnable() override { type = ItemType::Furniture; }
  static void Reflect(engine::Reflector<FurnitureItemData>&) {}
};

struct InventorySlot {
  engine::Ref<ItemData> item;
  int count = 0;

  InventorySlot() = default;
  InventorySlot(ItemData* itemData, int c) : item(itemData), count(c) {}
  void AddCount(int value) { count += value; }

  static void Reflect(engine::Reflector<InventorySlot>& r);
};

class RecipeData : public ItemData {
  KL_ASSET(RecipeData, ItemData)

 public:
  RecipeType recipeType = RecipeType::Kitchen;
  engine::Ref<ItemData> itemToCraft;
  int secondsToCraft = 0;
  std::vector<InventorySlot> components;

  // A recipe shows the item it makes.
  void OnEnable() override;

  static void Reflect(engine::Reflector<RecipeData>& r);
};

}  // namespace world::inventory
