// The room's furniture in the town scene, moved by scripted touches from a camera above it:
// a piece is carried, refused where a cell overlaps another piece, turned, dropped with a double
// tap and saved when construction mode is left; the next load puts it back. The mouse does the
// same as a finger, and nothing is picked before the first touch. A broken save file is set
// aside and the room keeps its layout; records of pieces the room lacks are kept.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/host/headless_host.h"
#include "engine/input/input_feed.h"
#include "engine/physics/physics_3d.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_manager.h"
#include "engine/storage/app_data.h"
#include "engine/storage/file_io.h"
#include "world/furniture/construction_director.h"
#include "world/furniture/furniture_save_and_load.h"
#include "world/input_camera/tap_to_go.h"
#include "world/save/saven_load.h"

namespace {

using namespace world::furniture;
using engine::GameObject;
using engine::Vector3;
namespace fs = std::filesystem;

const Vector3 kRoom{-24, 0, 14};

class Furniture : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() /
             ("kl_furniture_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    engine::AppData::SetFolder(folder);
  }
  void TearDown() override {
    engine::InputFeed::Reset();
    engine::AppData::ResetFolder();
    fs::remove_all(folder);
  }

  void LoadTown() {
    ASSERT_TRUE(engine::SceneManager::LoadScene("3Dworld"));
    host.Step(3);
    // The director's camera looks straight down on the room, as a map would.
    GameObject* cam = GameObject::Find("Camera Root/Focus Camera");
    ASSERT_NE(cam, nullptr);
    cam->transform()->setPosition(kRoom + Vector3(0, 14, 0));
    cam->transform()->setEulerAngles({90, 0, 0});
  }
  static GameObject* Piece(const std::string& name) { return GameObject::Find("Room/Furniture/" + name); }
  static HomeStuffController* Home() { return GameObject::Find("Town Canvas/Home Buttons")->GetComponent<HomeStuffController>(); }
  engine::Vector2 Screen(Vector3 roomLocal) {
    const Vector3 p = GameObject::Find("Camera Root/Focus Camera")->GetComponent<engine::Camera>()->WorldToScreenPoint(
        kRoom + roomLocal);
    return {p.x, p.y};
  }
  void Down(Vector3 at) {
    engine::InputFeed::SetTouches({{0, Screen(at)}});
    host.Step();
  }
  void DragTo(Vector3 from, Vector3 to, int steps = 8) {
    for (int i = 1; i <= steps; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(steps);
      engine::InputFeed::SetTouches({{0, Screen(from + (to - from) * t)}});
      host.Step();
    }
  }
  void Up() {
    engine::InputFeed::SetTouches({});
    host.Step();
  }
  // The finger lifted after a drag and put down once more at the same place: a second tap.
  void TapAgain(Vector3 at) {
    Up();
    Down(at);
    Up();
  }
  // The left mouse button, as the desktop gives it: no touches at all.
  void MouseDown(Vector3 at) {
    engine::InputFeed::SetPointerPosition(Screen(at));
    host.Step();
    engine::InputFeed::SetPointerButton(0, true);
    host.Step();
  }
  void MouseDragTo(Vector3 from, Vector3 to, int steps = 8) {
    for (int i = 1; i <= steps; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(steps);
      engine::InputFeed::SetPointerPosition(Screen(from + (to - from) * t));
      host.Step();
    }
  }
  void MouseUp() {
    engine::InputFeed::SetPointerButton(0, false);
    host.Step();
  }
  static bool RedShows(GameObject* piece) {
    for (FurnitureColliderCell* c : piece->GetComponentsInChildren<FurnitureColliderCell>(true))
      if (c->redPlate && c->redPlate->activeSelf()) return true;
    return false;
  }
  static const FurnitureSaveAndLoad::FurnitureItem* Record(const std::string& name) {
    for (const auto& [key, item] : FurnitureSaveAndLoad::Instance->furnitureDataBase.entries)
      if (key == name) return &item;
    return nullptr;
  }
  static float Yaw(GameObject* g) {
    const float y = std::fmod(g->transform()->localEulerAngles().y + 360.0f, 360.0f);
    return y > 359.5f ? 0 : y;
  }

  fs::path folder;
  engine::HeadlessHost host{std::string(KL_SOURCE_DIR) + "/content"};
};

TEST_F(Furniture, APieceIsRefusedOnAnotherDroppedOnAFreeCellAndBackAfterALoad) {
  ASSERT_NO_FATAL_FAILURE(LoadTown());
  GameObject* chair = Piece("Armchair");
  GameObject* toys = Piece("Toy Box");
  ASSERT_TRUE(chair && toys);
  const Vector3 start = chair->transform()->localPosition();
  ConstructionDirector* director = ConstructionDirector::Instance.get();
  ASSERT_NE(director, nullptr);
  EXPECT_FALSE(director->gameObject()->activeSelf()) << "construction mode starts off";

  Home()->ToggleConstructionMode();
  host.Step();
  EXPECT_TRUE(director->gameObject()->activeSelf());
  EXPECT_TRUE(GameObject::Find("Room/Construction Grid")->activeSelf());
  EXPECT_FALSE(world::input_camera::TapToGo::Instance()->enabled()) << "taps walk nobody while building";

  // Picked up where it stands and carried onto the toy box: a double tap there is refused.
  const Vector3 onChair = start + Vector3(0, 0.1f, 0);
  Down(onChair);
  ASSERT_TRUE(director->isDragging) << "the touch did not pick the armchair";
  EXPECT_FALSE(director->touchReader->activeSelf()) << "the world's touches go on while carrying";
  const Vector3 onToys = toys->transform()->localPosition() + Vector3(0, 0.1f, 0);
  DragTo(onChair, onToys);
  host.Step();
  EXPECT_NEAR(chair->transform()->localPosition().x, toys->transform()->localPosition().x, 0.2f);
  EXPECT_GT(GameObject::Find("Room/Furniture/Armchair/Mesh Parent")->transform()->position().y, 0.4f) << "not lifted";
  TapAgain(onToys);
  EXPECT_TRUE(director->isDragging) << "dropped on the toy box";
  EXPECT_TRUE(RedShows(chair));
  EXPECT_TRUE(GameObject::Find("Town Canvas/Furniture Select")->activeSelf());
  Home()->ToggleConstructionMode();
  EXPECT_TRUE(director->gameObject()->activeSelf()) << "construction mode left while carrying";

  // Onto a free place, turned a quarter, then down with a double tap.
  host.Step(30);  // a new touch, not a third tap
  Down(onToys);
  const Vector3 free{-0.5f, 0.1f, 0.5f};
  DragTo(onToys, free);
  director->RotateRight();
  host.Step();
  EXPECT_FALSE(RedShows(chair));
  TapAgain(free);
  ASSERT_FALSE(director->isDragging) << "the drop on a free place was refused";
  EXPECT_TRUE(director->touchReader->activeSelf());
  const Vector3 placed = chair->transform()->localPosition();
  EXPECT_NEAR(placed.x, -0.5f, 0.25f);
  EXPECT_NEAR(placed.z, 0.5f, 0.25f);
  ASSERT_NE(Record("Armchair"), nullptr);
  EXPECT_NEAR(Record("Armchair")->X, placed.x, 1e-4f);
  EXPECT_FALSE(fs::exists(world::save::SavenLoad::PathOf(world::save::SavenLoad::kFurnitureFile)))
      << "written before construction mode was left";

  Home()->ToggleConstructionMode();
  EXPECT_FALSE(director->gameObject()->activeSelf());
  EXPECT_TRUE(world::input_camera::TapToGo::Instance()->enabled());
  const auto saved = world::save::SavenLoad::LoadFurniture();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->entries.size(), 5u) << "one record for every piece";

  ASSERT_NO_FATAL_FAILURE(LoadTown());
  GameObject* again = Piece("Armchair");
  EXPECT_NEAR(again->transform()->localPosition().x, placed.x, 1e-3f);
  EXPECT_NEAR(again->transform()->localPosition().z, placed.z, 1e-3f);
  EXPECT_NEAR(Yaw(again), 0, 0.5f) << "270 and a right turn";
}

TEST_F(Furniture, ABrokenFileKeepsTheLayoutAndRecordsOfMissingPiecesAreKept) {
  const std::string path = world::save::SavenLoad::PathOf(world::save::SavenLoad::kFurnitureFile);
  ASSERT_TRUE(engine::WriteFileAtomic(path, std::vector<uint8_t>{0, 1, 0, 0, 0, 255, 255, 7}));
  {
    engine::LogCapture log;
    ASSERT_NO_FATAL_FAILURE(LoadTown());
    EXPECT_TRUE(log.ContainsSubstring("does not read")) << "no error for the broken file";
  }
  EXPECT_NEAR(Piece("Armchair")->transform()->localPosition().x, 3.0f, 1e-4f) << "the scene's layout changed";
  EXPECT_TRUE(fs::exists(path + ".corrupt-1")) << "the broken file was not kept aside";

  world::save::FurnitureSaveAndLoad::furnitureListStruct list;
  list.furnitureData.entries = {{"Old Stool", {"Old Stool", 0, 1, 0, 1, 0}},
                                {"Plant", {"Plant", 0, 2.5f, 0, -1.5f, 90}}};
  ASSERT_TRUE(world::save::SavenLoad::SaveFurniture(list));
  ASSERT_NO_FATAL_FAILURE(LoadTown());
  GameObject* plant = Piece("Plant");
  EXPECT_NEAR(plant->transform()->localPosition().x, 2.5f, 1e-4f);
  EXPECT_NEAR(Yaw(plant), 90, 0.5f);
  Home()->ToggleConstructionMode();
  Home()->ToggleConstructionMode();
  const auto saved = world::save::SavenLoad::LoadFurniture();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->entries.size(), 6u);
  EXPECT_EQ(saved->entries.front().first, "Old Stool") << "the record of a piece the room lacks was dropped";
}

// A mouse user reads "touch a piece": the left button picks, carries and double-clicks a piece
// down as a finger does.
TEST_F(Furniture, TheMousePicksCarriesAndDropsAPiece) {
  ASSERT_NO_FATAL_FAILURE(LoadTown());
  GameObject* chair = Piece("Armchair");
  ASSERT_NE(chair, nullptr);
  ConstructionDirector* director = ConstructionDirector::Instance.get();
  Home()->ToggleConstructionMode();
  host.Step();

  const Vector3 onChair = chair->transform()->localPosition() + Vector3(0, 0.1f, 0);
  MouseDown(onChair);
  ASSERT_TRUE(director->isDragging) << "the click did not pick the armchair";
  const Vector3 free{-0.5f, 0.1f, 0.5f};
  MouseDragTo(onChair, free);
  MouseUp();
  EXPECT_TRUE(director->isDragging) << "one click put it down";
  EXPECT_NEAR(chair->transform()->localPosition().x, -0.5f, 0.25f) << "the drag did not carry it";
  MouseDown(free);
  MouseUp();
  ASSERT_FALSE(director->isDragging) << "the double click did not put it down";
  EXPECT_NEAR(chair->transform()->localPosition().z, 0.5f, 0.25f);
  ASSERT_NE(Record("Armchair"), nullptr);
  EXPECT_NEAR(Record("Armchair")->X, chair->transform()->localPosition().x, 1e-4f);

  // A click elsewhere long after is a new single click: it picks nothing from the floor.
  host.Step(30);
  MouseDown({-2.5f, 0.1f, -2.0f});
  MouseUp();
  EXPECT_FALSE(director->isDragging);
}

// Construction mode switched on with no finger or button down yet casts no ray at all, so a
// piece standing under the screen's corner stays where it is.
TEST_F(Furniture, NothingIsPickedBeforeTheFirstTouch) {
  ASSERT_NO_FATAL_FAILURE(LoadTown());
  GameObject* chair = Piece("Armchair");
  ASSERT_NE(chair, nullptr);
  auto* cam = GameObject::Find("Camera Root/Focus Camera")->GetComponent<engine::Camera>();
  const engine::Ray corner = cam->ScreenPointToRay({0, 0, 0});
  ASSERT_LT(corner.direction.y, 0);
  const float t = (0.5f - corner.origin.y) / corner.direction.y;
  const Vector3 under = corner.origin + corner.direction * t;
  chair->transform()->setPosition({under.x, chair->transform()->position().y, under.z});
  host.Step();
  ConstructionDirector* director = ConstructionDirector::Instance.get();
  engine::RaycastHit hit;
  ASSERT_TRUE(engine::Physics::Raycast(corner, hit, engine::Physics::Infinity, director->furnitureLayerMask));
  ASSERT_EQ(hit.collider->GetComponentInParent<FurnitureController>(), chair->GetComponent<FurnitureController>())
      << "the corner's ray does not meet the armchair";
  for (int round = 0; round < 2; ++round) {
    Home()->ToggleConstructionMode();
    host.Step(3);
    EXPECT_FALSE(director->isDragging) << "a piece was picked through the screen's corner";
    Home()->ToggleConstructionMode();
    host.Step();
  }
}

}  // namespace
