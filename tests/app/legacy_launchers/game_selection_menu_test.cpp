/*
 * Checks the old three-level selection menu, in which a class opens its categories, a category
 * opens its games, and a game loads beside the menu. The first test works out item positions from
 * a page record alone. The others share a fixture that describes four pages as records under an
 * inactive menu, wakes it so the pages are built and gathered by the manager, and then taps items
 * by their labels. While a transition or load runs the manager is busy and taps are dropped, so
 * the tests step past one before starting the next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/legacy_launchers/menu_pages.h"
#include "app/legacy_launchers/scene_transition_manager.h"
#include "app/legacy_launchers/selection_controller.h"
#include "app/legacy_launchers/throw_items_on_scene.h"
#include "engine/content/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/host/headless_host.h"
#include "engine/input/input_feed.h"
#include "engine/physics/colliders_2d.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_manager.h"
#include "tests/support/pointer_script.h"

namespace app::legacy_launchers::test {
namespace {

using engine::GameObject;
using engine::Vector2;

TEST(MenuLayout, ItemsFillRowsOfTheirCount) {
  SceneOfChoice page;
  page.firstItemPos = {-4, 2};
  page.itemSize = {2, 3};
  page.margin = {1, 0.5f};
  struct Case {
    int perRow;
    int index;
    Vector2 at;
  };
  const Case cases[] = {{3, 0, {-4, 2}},   {3, 2, {2, 2}},     {3, 3, {-4, -1.5f}}, {3, 6, {-4, -5}},
                        {1, 1, {-4, -1.5f}}, {1, 2, {-4, -5}}, {0, 6, {14, 2}},     {-3, 3, {-4, -1.5f}}};
  for (const Case& c : cases) {
    page.numberOfItemsInline = c.perRow;
    // A column is item width plus margin, 2 + 1 = 3, and a row is 3 + 0.5 = 3.5 downwards. With
    // three per row, item 2 is at x = -4 + 6 = 2 and item 3 starts the next row at y = 2 - 3.5 =
    // -1.5. A count of 0 keeps everything on one row, so item 6 is at -4 + 18 = 14, and -3 lays
    // out like 3.
    EXPECT_EQ(ItemPosition(page, c.index), c.at) << c.perRow << " per row, item " << c.index;
  }
}

// Classes (id 0) -> categories page 1 -> games page 1, each page built from its record.
class GameSelectionMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SceneManager::SetBuildList({"Scenes/Menu.scene.json", "Scenes/Game.scene.json"});
    engine::SceneManager::SetSceneBuilder([this](const std::string& path, int index) {
      ++loads;
      return std::make_unique<engine::Scene>(index == 0 ? "Menu" : "Game", path, index);
    });
    engine::SceneManager::LoadScene("Menu");
    // The menu scene's own load is taken out of the count.
    loads = 0;
    auto* cam = GameObject::Create("Main Camera");
    cam->setTag("MainCamera");
    auto* c = cam->AddComponent<engine::Camera>();
    c->orthographic = true;
    cam->transform()->setPosition({0, 0, -10});

    // Adopt takes ownership of the texture, which the sprite and the pages go on using; the cast
    // brings back the concrete type to set its size.
    auto* tex = static_cast<engine::Texture2D*>(engine::Resources::Adopt(std::make_unique<engine::Texture2D>()));
    tex->width = 400;
    tex->height = 200;
    picture = engine::Sprite::Create(tex, {0, 0, 400, 200}, {0.5f, 0.5f});  // 4 x 2 units

    menu = GameObject::Create("Menu");
    // Stays inactive until the buttons, the manager and the page records are complete, since
    // waking is what builds the pages.
    menu->SetActive(false);
    menu->AddComponent<GamesLauncher>();
    // A labelled button gets its text object as its first child, and Breadcrumb depends on that
    // position.
    auto button = [&](const std::string& name, float x, bool labelled) {
      auto* b = GameObject::Create(name);
      b->SetParent(menu, false);
      b->transform()->setPosition({x, 4, 0});
      b->AddComponent<engine::SpriteRenderer>();
      b->AddComponent<engine::BoxCollider2D>()->setSize({1, 1});
      if (labelled) {
        auto* l = GameObject::Create("Label");
        l->SetParent(b, false);
        l->AddComponent<engine::TextMesh3D>();
      }
      return b;
    };
    GameObject* home = button("Home", -7, false);
    GameObject* classesButton = button("Class", -10, true);
    GameObject* categoriesButton = button("Category", -8, true);
    home->AddComponent<ButtonHome>();
    classesButton->AddComponent<ButtonClasses>();
    auto* m = GameObject::Create("Manager");
    m->SetParent(menu, false);
    manager = m->AddComponent<SceneTransitionManager>();
    manager->buttonHome = home;
    manager->classesButton = classesButton;
    manager->categoriesButton = categoriesButton;
    // The number in an entry is the id of the page it opens one level down: "First class" opens
    // categories page 1, whose "Animals" opens games page 1. Game entries name a scene instead and
    // leave the number at 0.
    Page(SceneType::Classes, 0, {{"", 1, "First class"}, {"", 2, "Second class"}});
    Page(SceneType::Categorise, 1, {{"", 1, "Animals"}});
    Page(SceneType::Categorise, 2, {{"", 2, "Numbers"}});
    Page(SceneType::Games, 1, {{"Game", 0, "Zoo"}, {"Game", 0, "Farm"}});
    menu->SetActive(true);
    host.Step();
  }
  void TearDown() override { engine::InputFeed::Reset(); }

  struct Entry {
    std::string path;
    int opens;
    std::string label;
  };
  // Puts one page record on a builder object of its own. The record is filled in after the
  // component is added, so this has to run while the menu is still inactive.
  void Page(SceneType type, int id, const std::vector<Entry>& entries) {
    auto* g = GameObject::Create("Builder");
    g->SetParent(menu, false);
    auto* t = g->AddComponent<ThrowItemsOnScene>();
    t->sceneOfChoice.sceneType = type;
    t->sceneOfChoice.sceneId = id;
    t->sceneOfChoice.firstItemPos = {-3, 1};
    t->sceneOfChoice.spriteSize = {2, 2};
    t->sceneOfChoice.inputHeight = 0.5f;
    t->sceneOfChoice.numberOfItemsInline = 3;
    for (const Entry& e : entries) {
      Item item;
      item.gameScenePath = e.path;
      item.activateSceneOfChoiceId = e.opens;
      item.itemDescription = e.label;
      item.sprite = picture;
      t->sceneOfChoice.items.push_back(item);
    }
  }
  // An item's object is named after its label, so labels must differ across the pages for this to
  // find the right one.
  GameObject* Holder(const std::string& label) { return GameObject::Find(label); }
  void Tap(GameObject* g) { kl::test::TapAt(host, kl::test::ScreenPointOfWorld(g)); }
  std::string Breadcrumb(const char* button) {
    GameObject* b = GameObject::Find(std::string("Menu/") + button);
    // A button the lookup does not find reads as "(hidden)", which makes a failed comparison
    // readable and avoids following a null pointer.
    return b ? b->GetChild(0)->GetComponent<engine::TextMesh3D>()->text : "(hidden)";
  }

  engine::HeadlessHost host{"", 1.0 / 60};
  int loads = 0;
  engine::Sprite* picture = nullptr;
  GameObject* menu = nullptr;
  SceneTransitionManager* manager = nullptr;
};

TEST_F(GameSelectionMenu, PagesAreBuiltNamedAndFitted) {
  EXPECT_EQ(manager->categories.size(), 2u);
  EXPECT_EQ(manager->games.size(), 1u);
  ASSERT_TRUE(manager->classes);
  EXPECT_EQ(manager->classes->parent->name(), "Classes");
  // The name carries the position in the manager's list and not the page id: page 2 is the second
  // one added, so it is "Categories1".
  EXPECT_EQ(manager->categories[1].parent->name(), "Categories1");
  EXPECT_EQ(manager->games[0].parent->name(), "Games0");
  EXPECT_FALSE(manager->games[0].parent->activeSelf());
  EXPECT_TRUE(manager->classes->parent->IsChildOf(menu));
  GameObject* first = Holder("First class");
  ASSERT_NE(first, nullptr);
  auto* sr = first->GetComponentInChildren<engine::SpriteRenderer>();
  // Both sides shrink by the same factor, 2 / 4 = 0.5, so the picture keeps its shape and leaves
  // part of the height unused.
  EXPECT_EQ(sr->size(), Vector2(2, 1)) << "a 4 x 2 picture fitted into 2 x 2";
  EXPECT_FLOAT_EQ(sr->color.a, 0.75f);
  auto* box = first->GetComponent<engine::BoxCollider2D>();
  // The touch area covers the 2 x 2 picture space and the 0.5 label below it. Moving the centre
  // down by 0.25 keeps the top edge at 1 and puts the bottom one at -1.5.
  EXPECT_EQ(box->size(), Vector2(2, 2.5f));
  EXPECT_EQ(box->offset(), Vector2(0, -0.25f));
  EXPECT_EQ(first->GetChild(0)->GetComponent<engine::TextMesh3D>()->text, "First class");
  // The first item's x, plus the width of 2, plus a margin of 0.5. Page sets no margin, so the 0.5
  // is the record's default.
  EXPECT_EQ(Holder("Second class")->transform()->position().x, -3 + 2 + 0.5f);
}

// Down the three levels by taps, then home back up in two fast steps.
TEST_F(GameSelectionMenu, ThreeLevelsAndTheBreadcrumb) {
  Tap(Holder("First class"));
  EXPECT_TRUE(manager->inTask);
  // Longer than one ordinary transition, so the page has changed and the manager is free for the
  // next tap.
  host.StepSeconds(0.9);
  EXPECT_FALSE(manager->inTask);
  EXPECT_FALSE(manager->classes->parent->activeSelf());
  EXPECT_TRUE(manager->categories[0].parent->activeSelf());
  EXPECT_EQ(Breadcrumb("Class"), "First class");
  // The class button waits at x = -10 and slides in to -5.5 once a class has been chosen.
  EXPECT_NEAR(manager->classesButton->transform()->position().x, -5.5f, 1e-3);

  Tap(Holder("Animals"));
  host.StepSeconds(0.9);
  EXPECT_TRUE(manager->games[0].parent->activeSelf());
  EXPECT_FALSE(manager->categories[0].parent->activeSelf());
  EXPECT_EQ(Breadcrumb("Category"), "Animals");

  // Hover is ignored while a transition runs; the home button runs two fast ones.
  Tap(manager->buttonHome.get());
  // Time for the first of the two quick steps: games give way to categories and the category
  // button goes. The second step does the same one level up and takes the class button with it.
  host.StepSeconds(0.44);
  EXPECT_TRUE(manager->categories[0].parent->activeSelf());
  EXPECT_FALSE(manager->categoriesButton->activeSelf());
  host.StepSeconds(0.44);
  EXPECT_FALSE(manager->inTask);
  EXPECT_TRUE(manager->classes->parent->activeSelf());
  EXPECT_FALSE(manager->categories[0].parent->activeSelf());
  EXPECT_FALSE(manager->classesButton->activeSelf());
  EXPECT_NEAR(manager->classes->parent->transform()->localScale().x, 1, 1e-3);
}

TEST_F(GameSelectionMenu, AGameLoadsOnceBesideTheMenu) {
  Tap(Holder("First class"));
  host.StepSeconds(0.9);
  Tap(Holder("Animals"));
  host.StepSeconds(0.9);
  Tap(Holder("Zoo"));
  host.StepSeconds(0.5);
  Tap(Holder("Farm"));  // while the page shrinks: ignored
  // Waits for the page to finish shrinking and the load to begin, for two seconds at most.
  for (int i = 0; i < 120 && !manager->loading(); ++i) host.Step();
  ASSERT_TRUE(manager->loading());
  EXPECT_TRUE(manager->inTask) << "busy until the game is in";
  // Called directly, past the tap handling, so it is LoadGame itself that must refuse while a load
  // is running. The count of 1 below covers this call and the tap on "Farm".
  manager->LoadGame("Game");  // a second load while one runs
  host.Step(10);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Game");
  EXPECT_FALSE(menu->activeSelf());
  EXPECT_FALSE(manager->inTask);
}

}  // namespace
}  // namespace app::legacy_launchers::test
