// The world's items on the real content: inventories merge and fill up, quests see both
// inventories together, the item database finds recipes by kind, and the panels show them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/localization/localization.h"
#include "engine/content/instantiate.h"
#include "engine/content/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/host/headless_host.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "world/inventory/craft_place.h"
#include "world/inventory/inventory_panels.h"
#include "world/inventory/items_data_base.h"
#include "world/inventory/player_inventory.h"
#include "world/quests/quest_inventory.h"

namespace {

using namespace world::inventory;
using engine::GameObject;

// Tests here add items straight to inventory assets loaded through Resources, and a loaded asset
// is shared by whoever loads it. Resetting Resources before and after each test keeps those
// changes from reaching the next one.
class Items : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resources::Reset();
    // The content root is set after the reset and before the first load, since the database and
    // all items are read from below it.
    engine::Resources::SetContentRoot(std::string(KL_SOURCE_DIR) + "/content");
    db = ItemsDataBase::Load();
    // A fatal failure in SetUp keeps the test body from running, so the tests use db without
    // checking it again.
    ASSERT_NE(db, nullptr);
  }
  void TearDown() override { engine::Resources::Reset(); }
  ItemData* Item(const std::string& name) { return engine::Resources::Load<ItemData>("Items/" + name); }

  engine::HeadlessHost host;
  ItemsDataBase* db = nullptr;
};

TEST_F(Items, MoreOfAHeldItemMergesAndAFullInventoryTakesNoNewKind) {
  InventoryData inv;
  ItemData* apple = Item("Apple");
  inv.AddItem(apple, 1);
  // A second AddItem of the same kind raises the count of its entry instead of taking another
  // place: one entry, count 2.
  inv.AddItem(apple, 1);
  ASSERT_EQ(inv.container.size(), 1u);
  EXPECT_EQ(inv.GetItemCount(apple), 2);

  // Twenty kinds fill it: a 21st kind is ignored, more of a held kind still goes in.
  std::vector<std::unique_ptr<ItemData>> kinds;
  // The apple already holds one place, so 19 more kinds make 20. Each gets its own id, 100 to 118,
  // so that none merges with another.
  for (int i = 0; i < 19; ++i) {
    kinds.push_back(std::make_unique<ItemData>());
    kinds.back()->id = 100 + i;
    inv.AddItem(kinds.back().get(), 1);
  }
  ASSERT_EQ(inv.container.size(), 20u);
  ItemData* egg = Item("Egg");
  // The refusal is complete: no entry appears and none of the three eggs is counted.
  inv.AddItem(egg, 3);
  EXPECT_EQ(inv.container.size(), 20u);
  EXPECT_EQ(inv.GetItemCount(egg), 0);
  // The limit applies to kinds, not to amounts, so the full inventory still merges: 2 + 5 = 7
  // apples.
  inv.AddItem(apple, 5);
  EXPECT_EQ(inv.GetItemCount(apple), 7);
  inv.AddItem(nullptr, 1);  // a broken reference is logged, nothing added
  EXPECT_EQ(inv.container.size(), 20u);
}

TEST_F(Items, AQuestCheckCountsBothInventoriesAndTheDatabaseIsOneBased) {
  GameObject* holder = GameObject::Create("Player Inventory");
  auto* player = holder->AddComponent<PlayerInventory>();
  player->inventoryData = engine::Resources::Load<InventoryData>("Items/PlayerInventory");
  player->questInventoryData = engine::Resources::Load<InventoryData>("Items/QuestInventory");
  ASSERT_TRUE(player->inventoryData && player->questInventoryData);
  // No frame has run yet, so the instance must be registered as soon as the component is added.
  EXPECT_EQ(PlayerInventory::Instance.get(), player);

  ASSERT_NE(db->ItemAt(1), nullptr);
  EXPECT_EQ(db->ItemAt(1)->title.en, "Carrot") << "the quests hand out item 1";
  // Place and id are different numbers: the key stands at place 9 but has the id 8, so ItemAt(9)
  // and FindById(8) must give the same asset.
  ItemData* key = db->ItemAt(9);
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key, Item("Key")) << "one asset, whoever loads it";
  EXPECT_EQ(db->FindById(8), key);
  // The two places just outside the valid range of 1 to the number of items give null.
  EXPECT_EQ(db->ItemAt(0), nullptr);
  EXPECT_EQ(db->ItemAt(static_cast<int>(db->items.size()) + 1), nullptr);

  // Split over both inventories on purpose: 2 + 1 = 3, so asking for 3 succeeds only if they are
  // summed, and asking for 4 must fail.
  player->questInventoryData->AddItem(key, 2);
  player->inventoryData->AddItem(key, 1);
  EXPECT_TRUE(player->IsEnoughItemCount(key, 3));
  EXPECT_FALSE(player->IsEnoughItemCount(key, 4));
  EXPECT_EQ(engine::Resources::Load<InventoryData>("Items/QuestInventory")->GetItemCount(key), 2)
      << "the inventory lasts for the process";

  // The quests' item answer and inventory check name items by their place in the database.
  ItemData* carrot = db->ItemAt(1);
  // The arguments are the place and then the count, and the items go into the quest inventory
  // only; the player's own stays without carrots.
  world::quests::QuestInventory::AddItem(1, 2);
  EXPECT_EQ(player->questInventoryData->GetItemCount(carrot), 2);
  EXPECT_EQ(player->inventoryData->GetItemCount(carrot), 0);
  // One carrot on the other side makes 2 + 1 = 3, so the check by place must also see both
  // inventories.
  player->inventoryData->AddItem(carrot, 1);
  EXPECT_TRUE(world::quests::QuestInventory::IsEnoughItemCount(1, 3));
  EXPECT_FALSE(world::quests::QuestInventory::IsEnoughItemCount(1, 4));
  world::quests::QuestInventory::AddItem(static_cast<int>(db->items.size()) + 1, 1);  // logged, nothing added
  // The two entries are the key and the carrot; the item beyond the end of the database added no
  // third.
  EXPECT_EQ(player->questInventoryData->container.size(), 2u);
}

TEST_F(Items, RecipesAreFoundByKindAndShowTheItemTheyMake) {
  const std::vector<RecipeData*> garage = db->GetRecipes(RecipeType::Garage);
  ASSERT_EQ(garage.size(), 1u);
  RecipeData* stool = garage[0];
  EXPECT_EQ(stool->itemToCraft.get(), Item("Stool"));
  // Title and icon agree with those of the item the recipe makes, yet its own type stays Recipe,
  // so it is not mistaken for furniture.
  EXPECT_EQ(stool->title.en, "Stool");
  EXPECT_EQ(stool->icon, Item("Stool")->icon);
  EXPECT_EQ(stool->type, ItemType::Recipe);
  ASSERT_EQ(stool->components.size(), 2u);
  EXPECT_EQ(stool->components[0].item.get(), Item("Wood"));
  EXPECT_EQ(stool->components[1].count, 4);
  const std::vector<RecipeData*> kitchen = db->GetRecipes(RecipeType::Kitchen);
  ASSERT_EQ(kitchen.size(), 1u);
  EXPECT_EQ(kitchen[0]->itemToCraft.get(), Item("Cake"));
  EXPECT_EQ(Item("Apple")->type, ItemType::Food);
  EXPECT_EQ(Item("Stool")->type, ItemType::Furniture);
}

// The town's inventory window over an inventory of three kinds, then the kitchen's window.
TEST_F(Items, ThePanelsShowEveryCellAndThePressedEntry) {
  // The language is chosen before the window is created, so its texts come up in Russian.
  core::localization::Localization::Instance().currentLocale = core::localization::Locale::Ru;
  // The window shows this same loaded asset, so the items are put in before it is instantiated.
  // Cells follow the order of adding: apple 0, wood 1, key 2.
  auto* inv = engine::Resources::Load<InventoryData>("Items/QuestInventory");
  inv->AddItem(Item("Apple"), 2);
  inv->AddItem(Item("Wood"), 5);
  inv->AddItem(Item("Key"), 1);
  GameObject* window = engine::Instantiate(engine::Resources::Load<GameObject>("Town/Windows/Inventory"));
  ASSERT_NE(window, nullptr);
  host.Step(1);
  InventoryPanel* panel = InventoryPanel::Instance.get();
  ASSERT_NE(panel, nullptr);
  const std::vector<InventoryCell*> cells = window->GetComponentsInChildren<InventoryCell>();
  ASSERT_EQ(cells.size(), 20u);
  int empty = 0;
  // An empty cell is recognised by its fully transparent icon. There are 20 cells for three kinds,
  // so 20 - 3 = 17 are empty.
  for (InventoryCell* c : cells) empty += c->icon->color.a == 0 ? 1 : 0;
  EXPECT_EQ(empty, 17);
  EXPECT_EQ(cells[1]->_count->text(), "5");
  EXPECT_EQ(cells[1]->icon->sprite, Item("Wood")->icon);
  cells[1]->_button->onClick.Invoke();
  EXPECT_EQ(panel->_infoPanel->title->text(), "Доски");
  EXPECT_EQ(panel->_infoPanel->icon->sprite, Item("Wood")->icon);
  cells[5]->_button->onClick.Invoke();  // an empty cell changes nothing
  EXPECT_EQ(panel->_infoPanel->title->text(), "Доски");
  panel->Close();
  // After Close a frame has to run before the instance is expected to read as null.
  host.Step(1);
  EXPECT_EQ(InventoryPanel::Instance.get(), nullptr);

  core::localization::Localization::Instance().currentLocale = core::localization::Locale::En;
  GameObject* kitchen = engine::Instantiate(engine::Resources::Load<GameObject>("Town/Windows/Kitchen"));
  ASSERT_NE(kitchen, nullptr);
  host.Step(1);
  const std::vector<CraftCell*> recipes = kitchen->GetComponentsInChildren<CraftCell>();
  // The database also holds a garage recipe, so a single entry here shows that the kitchen lists
  // only its own kind.
  ASSERT_EQ(recipes.size(), 1u);
  EXPECT_EQ(recipes[0]->_title->text(), "Cake");
  // The info panel is filled by the press, so its description and icon are read only afterwards.
  recipes[0]->_button->onClick.Invoke();
  EXPECT_EQ(CraftPanel::Instance->_infoPanel->description->text(), "A birthday cake with a cherry.");
  EXPECT_EQ(CraftPanel::Instance->_infoPanel->icon->sprite, Item("Cake")->icon);
}

}  // namespace
