#pragma once
// The child's belongings in the town: the things window shows the carrot a quest handed out, the
// kitchen window shows its recipe, the wardrobe scene previews a dress on the girl and buys it
// with coins at the local backend, and in the room a piece of furniture is carried to a new
// place that is still there after the child has been home and come back.
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "tests/e2e/town_road.h"
#include "world/furniture/construction_director.h"
#include "world/inventory/inventory_panels.h"
#include "world/inventory/items_data_base.h"
#include "world/inventory/player_inventory.h"
#include "world/outfits/dressing_room.h"
#include "world/outfits/outfit_holder.h"
#include "world/outfits/profile_controller.h"
#include "world/quests/quest_inventory.h"

namespace e2e {

inline constexpr const char* kWardrobe = "Wardrobe";

template <class Road>
class WardrobeRoad : public TownRoad<Road> {
 protected:
  using Road::Frame;
  using Road::Frames;
  using Road::Page;
  using Road::PumpUntil;
  using Town = TownRoad<Road>;

  // A girl with 150 coins at the shipped catalogue's backend, in the town.
  void ToTheTownWithCoins(const std::string& login) {
    this->UseTheShippedCatalogue();
    player = this->ReturningPlayerToTheLauncher(login);
    ASSERT_GT(player, 0);
    this->backend->SetCoins(player, 150);
    // The coins came after the sign-in; the cached profile is fetched again, as on a new visit.
    auto refresh = app::profile::PlayerProfile::UpdateProfile();
    ASSERT_TRUE(PumpUntil([&refresh] { return refresh.IsCompleted(); }));
    ASSERT_EQ(app::profile::PlayerProfile::Profile->coins, 150);
    ASSERT_NO_FATAL_FAILURE(this->EnterTheTown());
  }

  void ThingsAndTheKitchen() {
    using namespace world::inventory;
    // The farmer hands out item 1, the carrot, through the quests' item answer.
    ItemsDataBase* db = ItemsDataBase::Load();
    ASSERT_TRUE(db && PlayerInventory::Instance);
    world::quests::QuestInventory::AddItem(1, 1);
    ASSERT_EQ(PlayerInventory::Instance->questInventoryData->GetItemCount(db->ItemAt(1)), 1);

    this->Tap(engine::GameObject::Find("Town Canvas/Inventory Button"));
    ASSERT_TRUE(PumpUntil([] { return InventoryPanel::Instance.get() != nullptr; }, 60)) << "no things window";
    Frames(3);
    auto cells = InventoryPanel::Instance->gameObject()->GetComponentsInChildren<InventoryCell>();
    ASSERT_EQ(cells.size(), 20u);
    ASSERT_NE(cells[0]->Slot(), nullptr) << "the carrot is not among the things";
    this->Tap(cells[0]->gameObject());
    Frames(2);
    EXPECT_EQ(InventoryPanel::Instance->_infoPanel->title->text(), "Морковка");
    Page("things");
    this->Tap(engine::GameObject::Find("Inventory/Inventory Panel/Close Button"));
    ASSERT_TRUE(PumpUntil([] { return InventoryPanel::Instance.get() == nullptr; }, 30)) << "the window stayed";

    // The kitchen lists its recipe; the chosen one shows what it makes.
    this->Tap(engine::GameObject::Find("Town Canvas/Kitchen Button"));
    ASSERT_TRUE(PumpUntil([] { return CraftPanel::Instance.get() != nullptr; }, 60)) << "no kitchen window";
    Frames(3);
    auto recipes = CraftPanel::Instance->gameObject()->GetComponentsInChildren<CraftCell>();
    ASSERT_EQ(recipes.size(), 1u);
    this->Tap(recipes[0]->gameObject());
    Frames(2);
    EXPECT_EQ(CraftPanel::Instance->_infoPanel->title->text(), "Торт");
    Page("kitchen");
    this->Tap(engine::GameObject::Find("Kitchen/Kitchen Panel/Close Button"));
    ASSERT_TRUE(PumpUntil([] { return CraftPanel::Instance.get() == nullptr; }, 30));
  }

  static bool Worn(const std::string& slotObject) {
    engine::GameObject* c = world::outfits::ProfileController::Instance->Character.get();
    for (auto* slot : c->GetComponentsInChildren<world::outfits::OutfitSlot>(true))
      if (slot->gameObject()->name() == slotObject) return slot->gameObject()->activeSelf();
    return false;
  }

  static world::outfits::OutfitView* Entry(int presetId) {
    auto* content = world::outfits::OutfitContent::Instance.get();
    if (content == nullptr) return nullptr;
    for (auto* v : content->gameObject()->GetComponentsInChildren<world::outfits::OutfitView>())
      if (v->outfitPreset && v->outfitPreset->id == presetId) return v;
    return nullptr;
  }

  // The wardrobe: the dress previewed at the first press, bought at the second, then back.
  void BuyTheDress() {
    using namespace world::outfits;
    this->Tap(engine::GameObject::Find("Town Canvas/Wardrobe Button"));
    ASSERT_TRUE(this->WaitForScene(kWardrobe)) << "the wardrobe did not open";
    ASSERT_TRUE(PumpUntil([] { return ProfileController::Instance && ProfileController::Instance->Character; }))
        << "no character";
    Frames(5);
    Page("wardrobe");
    this->Tap(engine::GameObject::Find("Wardrobe Canvas/Outfit Panel/Tops Button"));
    Frames(3);
    OutfitView* dress = Entry(10203);
    ASSERT_NE(dress, nullptr) << "no dress among the tops";
    this->Tap(dress->gameObject());
    Frames(3);
    ASSERT_TRUE(Worn("girl_dress")) << "the dress is not previewed";
    Page("dress_preview");
    const int coins = this->backend->Coins(player).value_or(0);  // the daily reward may have added some
    ASSERT_GE(coins, 100);
    this->Tap(dress->gameObject());
    ASSERT_TRUE(PumpUntil([dress] { return dress->purchased; }, 600)) << "the dress was not bought";
    Frames(20);
    EXPECT_EQ(this->backend->OwnedItems(player), std::vector<int>{10203});
    EXPECT_EQ(this->backend->Coins(player), coins - 100);
    EXPECT_EQ(OutfitHolder::WoreIds[static_cast<int>(OutfitType::Torso)], 10203);
    // The dress reads as worn; the top she started with is hers, without a price.
    auto wearWord = [](OutfitView* v) { return v->wearPanel->template GetComponentInChildren<engine::Text>(true)->text(); };
    EXPECT_EQ(wearWord(dress), "Надето");
    OutfitView* top = Entry(10061);
    ASSERT_NE(top, nullptr);
    EXPECT_FALSE(top->buyPanel->activeSelf()) << "the child's own top has no price";
    EXPECT_EQ(wearWord(top), "Надеть");
    Page("dress_bought");
    this->Tap(engine::GameObject::Find("Wardrobe Canvas/Back Button"));
    ASSERT_TRUE(this->WaitForScene(kTown)) << "the back button did not lead to the town";
    Frames(10);
  }

  static engine::GameObject* Armchair() { return engine::GameObject::Find("Room/Furniture/Armchair"); }
  static engine::Vector3 RoomPoint(float x, float z) { return {-24 + x, 0.1f, 14 + z}; }

  // Into the room, where construction mode carries the armchair to the middle of the rug.
  void FurnishTheRoom() {
    auto* rig = world::input_camera::Projectionist::Instance().get();
    ASSERT_NE(rig, nullptr);
    ASSERT_NO_FATAL_FAILURE(this->TeleportByTheMap("Room"));
    this->TapAt(Town::SeenAt({-24, 1.1f, 11}));
    Frames(45);
    this->FingerTap(Town::SeenAt({-24, 0.1f, 15}));
    ASSERT_TRUE(PumpUntil([rig] { return rig->FocusCamera && rig->FocusCamera->isActiveAndEnabled(); }, 900))
        << "the room was never framed";
    Frames(60);
    ASSERT_NE(Armchair(), nullptr);
    const engine::Vector3 from = Armchair()->transform()->position() + engine::Vector3(0, 0.1f, 0);

    this->Tap(engine::GameObject::Find("Town Canvas/Home Buttons/Build Button"));
    Frames(3);
    auto* director = world::furniture::ConstructionDirector::Instance.get();
    ASSERT_TRUE(director && director->gameObject()->activeSelf()) << "construction mode is off";
    Page("construction");
    const engine::Vector3 to = RoomPoint(0.5f, -0.5f);
    engine::InputFeed::SetTouches({{0, Town::SeenAt(from)}});
    Frames(2);
    ASSERT_TRUE(director->isDragging) << "the armchair was not picked up";
    for (int i = 1; i <= 12; ++i) {
      engine::InputFeed::SetTouches({{0, Town::SeenAt(from + (to - from) * (static_cast<float>(i) / 12))}});
      Frame();
    }
    Page("carried");
    engine::InputFeed::SetTouches({});
    Frame();
    engine::InputFeed::SetTouches({{0, Town::SeenAt(to)}});
    Frame();
    engine::InputFeed::SetTouches({});
    Frames(3);
    ASSERT_FALSE(director->isDragging) << "the double tap did not put the armchair down";
    placed = Armchair()->transform()->localPosition();
    EXPECT_NEAR(placed.x, 0.5f, 0.3f);
    EXPECT_NEAR(placed.z, -0.5f, 0.3f);
    Page("placed");
    this->Tap(engine::GameObject::Find("Town Canvas/Home Buttons/Build Button"));
    Frames(3);
    EXPECT_FALSE(director->gameObject()->activeSelf());

    this->FingerTap(Town::SeenAt({-24, 0.1f, 7}));
    ASSERT_TRUE(PumpUntil([rig] { return rig->MainCamera && rig->MainCamera->isActiveAndEnabled(); }, 900))
        << "the room's framing never ended";
    ASSERT_TRUE(PumpUntil([] { return !Town::Agent()->hasPath(); }, 900));
  }

  void TheArmchairStayedWhereItWasPut() {
    ASSERT_NE(Armchair(), nullptr);
    const engine::Vector3 now = Armchair()->transform()->localPosition();
    EXPECT_NEAR(now.x, placed.x, 1e-3f);
    EXPECT_NEAR(now.z, placed.z, 1e-3f);
    ASSERT_NO_FATAL_FAILURE(this->TeleportByTheMap("Room"));
    Page("room_again");
  }

  int player = 0;
  engine::Vector3 placed{0, 0, 0};
};

}  // namespace e2e
