/*
 * Drives the old folder launcher with scripted pointer input on a stepped host: a tap on a folder
 * zooms in on its game list, the list scrolls, a tap on a game loads a scene beside the launcher,
 * and back returns to the start folder. The fixture builds the object tree in code, wakes it and
 * takes one step; the tests then feed input and read the launcher's public state. Opening and
 * going back are animated, so the tests step 0.8 s before looking at the outcome. The shared loads
 * counter is raised by the scene builder and tells how many scenes were asked for.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/legacy_launchers/folder_controller.h"
#include "app/legacy_launchers/launcher_controller.h"
#include "app/legacy_launchers/scene_load_progress.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/host/headless_host.h"
#include "engine/input/input_feed.h"
#include "engine/physics/colliders_2d.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/support/pointer_script.h"

namespace app::legacy_launchers::test {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// A tree of one folder with its game list of `games` entries, the last at local y `lastY`.
class FolderLauncher : public ::testing::Test {
 protected:
  void SetUp() override {
    // The position in this list is the build index: 0 is Launcher and 1 is Game. The builder below
    // names the scene by that index.
    engine::SceneManager::SetBuildList({"Scenes/Launcher.scene.json", "Scenes/Game.scene.json"});
    engine::SceneManager::SetSceneBuilder([this](const std::string& path, int index) {
      ++loads;
      return std::make_unique<engine::Scene>(index == 0 ? "Launcher" : "Game", path, index);
    });
    engine::SceneManager::LoadScene("Launcher");
    auto* cam = GameObject::Create("Main Camera");
    cam->setTag("MainCamera");
    auto* c = cam->AddComponent<engine::Camera>();
    c->orthographic = true;
    cam->transform()->setPosition({0, 0, -10});
    // Loading the launcher itself has raised the counter, so it is cleared here and later counts
    // cover the game loads alone.
    loads = 0;
  }
  // The input feed is static and outlives the fixture, so a pointer left pressed would carry over
  // into the next test.
  void TearDown() override { engine::InputFeed::Reset(); }

  // Builds a start folder holding one folder, and beside it a games holder with that folder's
  // list. It can run several times in a test, provided the previous root is destroyed first.
  void Build(float lastY, int games = 3) {
    root = GameObject::Create("Launcher");
    // Inactive until the launcher's references are set near the end, so that nothing wakes without
    // them.
    root->SetActive(false);
    auto* start = GameObject::Create("Start Folder");
    start->SetParent(root, false);
    startFolder = start->AddComponent<FolderController>();
    auto* f = GameObject::Create("Animals");
    f->SetParent(start, false);
    f->transform()->setLocalPosition({2, 1, 0});
    f->AddComponent<engine::BoxCollider2D>()->setSize({2, 2});
    folder = f->AddComponent<FolderController>();
    auto* holder = GameObject::Create("Games");
    holder->SetParent(root, false);
    gamesHolder = holder->AddComponent<FolderController>();
    auto* list = GameObject::Create("Animals Games");
    list->SetParent(holder, false);
    list->AddComponent<FolderController>();
    list->SetActive(false);
    for (int i = 0; i < games; ++i) {
      auto* g = GameObject::Create("Game" + std::to_string(i));
      g->SetParent(list, false);
      // Spreads the entries evenly from 0 down to lastY: three games and -4 give 0, -2 and -4. A
      // lone game goes straight to lastY, which also avoids dividing by zero.
      g->transform()->setLocalPosition({0, games == 1 ? lastY : lastY * float(i) / float(games - 1), 0});
      g->AddComponent<engine::BoxCollider2D>()->setSize({2, 1});
      auto* node = g->AddComponent<FolderController>();
      node->isGame = true;
      node->gamePath = "Game";
      gameNodes.push_back(node);
    }
    auto* back = GameObject::Create("Back");
    back->SetParent(root, false);
    back->SetActive(false);
    auto* line = GameObject::Create("Line");
    line->SetParent(root, false);
    line->SetActive(false);
    launcher = root->AddComponent<LauncherController>();
    launcher->startFolder = startFolder;
    launcher->gamesHolder = gamesHolder;
    launcher->backButton = back;
    launcher->line = line;
    root->SetActive(true);
    // One step after waking, before a test sends input.
    host.Step();
  }

  // The point is worked out from where the object is now. The zoom moves and scales things, so a
  // game's point must be taken after the opening has finished.
  Vector2 Screen(const GameObject* g) { return kl::test::ScreenPointOfWorld(g); }

  // Press at the folder, move `pixels` up over `seconds`, release.
  void PressMoveRelease(Vector2 at, float pixels, double seconds) {
    // The pointer arrives one step before the button goes down, so the press starts at the folder
    // and the jump to it is not counted as travel.
    engine::InputFeed::SetPointerPosition(at);
    host.Step();
    engine::InputFeed::SetPointerButton(0, true);
    host.Step();
    // The press has already used one frame, hence the -1: 0.05 s gives 2 moving frames, 0.2 s
    // gives 11 and 0.5 s gives 29. The last of them reaches the full distance. A time so short
    // that this comes to 0 skips the loop, and the pointer does not move.
    int frames = int(seconds * 60 + 0.5) - 1;
    for (int i = 1; i <= frames; ++i) {
      engine::InputFeed::SetPointerPosition(at + Vector2(0, pixels * float(i) / float(frames)));
      host.Step();
    }
    engine::InputFeed::SetPointerButton(0, false);
    host.Step();
  }

  // The step of 1/60 s must agree with the 60 used in PressMoveRelease to turn seconds into
  // frames.
  engine::HeadlessHost host{"", 1.0 / 60};
  int loads = 0;
  GameObject* root = nullptr;
  FolderController* startFolder = nullptr;
  FolderController* folder = nullptr;
  FolderController* gamesHolder = nullptr;
  std::vector<FolderController*> gameNodes;
  LauncherController* launcher = nullptr;
};

// Timer (tenths of a second) times the travel (pixels x frame time) decides tap or drag.
TEST_F(FolderLauncher, ATapOpensAndADragDoesNot) {
  struct Case {
    float pixels;
    double seconds;
    bool opens;
  };
  // The last two cases travel the same 50 pixels, so the time alone makes the first a tap and the
  // second a drag.
  const Case cases[] = {{0, 0.05, true}, {50, 0.2, true}, {50, 0.5, false}};
  for (const Case& c : cases) {
    Build(-4);
    PressMoveRelease(Screen(folder->gameObject()), c.pixels, c.seconds);
    EXPECT_EQ(launcher->inTask, c.opens) << c.pixels << " px over " << c.seconds << " s";
    // Removed at once, so the next round's folder, built in the same place, does not share its
    // press with the old one.
    engine::DestroyImmediate(root);
  }
}

TEST_F(FolderLauncher, OpeningZoomsInAndSetsTheScrollLength) {
  struct Case {
    float lastY;
    float length;
    bool scrolls;
  };
  // The length comes to 3.5 minus the last entry's y: 3.5 + 4 = 7.5, 3.5 + 4.75 = 8.25, 3.5 + 10 =
  // 13.5. The first is short enough to stay still and the second already scrolls, so the limit
  // lies between 7.5 and 8.25.
  for (const Case& c : {Case{-4, 7.5f, false}, Case{-4.75f, 8.25f, true}, Case{-10, 13.5f, true}}) {
    Build(c.lastY);
    kl::test::TapAt(host, Screen(folder->gameObject()));
    // Checked straight after the tap: the launcher is busy and the back button is out before the
    // zoom has run.
    EXPECT_TRUE(launcher->inTask);
    EXPECT_TRUE(launcher->backButton->activeSelf());
    host.StepSeconds(0.8);
    EXPECT_FALSE(launcher->inTask);
    EXPECT_TRUE(launcher->selectGame);
    EXPECT_EQ(launcher->currentFolder.get(), folder);
    EXPECT_FLOAT_EQ(launcher->gameListLength, c.length);
    EXPECT_EQ(launcher->notScrolling, !c.scrolls);
    // The folder set grew 8.5 times and moved the chosen folder to the origin.
    EXPECT_NEAR(startFolder->transform()->localScale().x, 8.5f, 1e-4);
    // The folder sits at x = 2 inside the set. Scaled 8.5 times that is 17, so the set has to move
    // to -17 to bring the folder to 0.
    EXPECT_NEAR(startFolder->transform()->position().x, -17, 1e-3);
    EXPECT_TRUE(launcher->currentSelectGames->activeSelf());
    engine::DestroyImmediate(root);
  }
}

TEST_F(FolderLauncher, AFlickCarriesOnAndSlowsDown) {
  // With the last entry at -12 the list is long enough to scroll.
  Build(-12);
  kl::test::TapAt(host, Screen(folder->gameObject()));
  host.StepSeconds(0.8);
  GameObject* list = launcher->currentSelectGames.get();
  // A drag up the screen on empty space moves the list up with the pointer.
  Vector2 at(100, 100);
  engine::InputFeed::SetPointerPosition(at);
  host.Step();
  engine::InputFeed::SetPointerButton(0, true);
  for (int i = 1; i <= 10; ++i) {
    // The pointer climbs 30 pixels a frame, 300 in all, and is still moving when the button is
    // released, which gives the list its speed.
    engine::InputFeed::SetPointerPosition(at + Vector2(0, 30.0f * float(i)));
    host.Step();
  }
  float held = list->transform()->localPosition().y;
  EXPECT_NEAR(held, launcher->currentHeight, 1e-4);
  EXPECT_GT(held, 1);
  engine::InputFeed::SetPointerButton(0, false);
  std::vector<float> steps;
  float last = held;
  for (int i = 0; i < 120; ++i) {
    host.Step();
    float now = list->transform()->localPosition().y;
    // Keeps the movement of each step, not the position, so the checks below can compare speeds.
    steps.push_back(now - last);
    last = now;
  }
  // Looks at index 1 because the step at index 0 is the one that takes in the release.
  EXPECT_GT(steps[1], 0) << "inertia carries the list on";
  EXPECT_LT(steps[5], steps[1]);
  // An exact zero after two seconds: the slowing down has to end in a stop and not in an ever
  // smaller creep.
  EXPECT_EQ(steps.back(), 0) << "it comes to rest";
}

// A game loads beside the launcher once, however often it is tapped while it loads; the scene
// the load placed becomes active and the launcher hides.
TEST_F(FolderLauncher, AGameLoadsOnceAndBecomesTheActiveScene) {
  Build(-4);
  kl::test::TapAt(host, Screen(folder->gameObject()));
  host.StepSeconds(0.8);
  GameObject* game = gameNodes[0]->gameObject();
  engine::Ref<GameObject> rootRef(root);
  Vector2 at = Screen(game);
  engine::InputFeed::SetPointerPosition(at);
  host.Step();
  engine::InputFeed::SetPointerButton(0, true);
  host.Step();
  engine::InputFeed::SetPointerButton(0, false);
  // Released and pressed again with no step in between, so the second press arrives while the
  // first tap's load is being dealt with.
  engine::InputFeed::SetPointerButton(0, true);  // a second tap in the same breath
  host.Step();
  engine::InputFeed::SetPointerButton(0, false);
  host.Step(10);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Game");
  // Two scenes, because the game is added and the launcher's scene stays loaded with its root
  // switched off.
  EXPECT_EQ(engine::SceneManager::sceneCount(), 2);
  EXPECT_FALSE(rootRef->activeSelf());
}

// A game entry naming its lesson loads that lesson's scene behind the percentage and a picture.
TEST_F(FolderLauncher, ALessonEntryLoadsBehindTheProgressAndHidesIt) {
  GameObject* canvas = GameObject::Attach(GameObject::CreateDetached("Canvas", true), nullptr);
  canvas->AddComponent<engine::Canvas>();
  GameObject* cover = GameObject::Attach(GameObject::CreateDetached("Load Progress", true), canvas);
  cover->AddComponent<engine::Image>();
  GameObject* label = GameObject::Attach(GameObject::CreateDetached("Percent", true), cover);
  auto* percent = label->AddComponent<engine::Text>();
  auto* progress = cover->AddComponent<SceneLoadProgress>();
  // The picture, like the lesson below, belongs to the test and is handed out by pointer, so both
  // have to live until the load is over.
  auto sky = std::make_unique<engine::Sprite>();
  progress->images = {sky.get()};
  progress->loadProgressText = percent;
  EXPECT_FALSE(cover->activeSelf()) << "hidden until a load";
  auto lesson = std::make_unique<launcher::LessonData>();
  lesson->scenePath = "Game";
  Build(-4);
  gameNodes[1]->gamePath = "Launcher";  // not what a lesson entry loads
  gameNodes[1]->lessonData = lesson.get();
  kl::test::TapAt(host, Screen(folder->gameObject()));
  host.StepSeconds(0.8);
  engine::Ref<GameObject> rootRef(root);
  kl::test::TapAt(host, Screen(gameNodes[1]->gameObject()));
  // Stops as soon as the game is active, and after 30 steps at the latest, so a load that fails
  // ends in a failed check and not in a hang.
  for (int i = 0; i < 30 && engine::SceneManager::GetActiveScene()->name() != "Game"; ++i) host.Step();
  // The text stays on the label after the cover is hidden, so it can still prove afterwards that
  // the progress was shown.
  ASSERT_FALSE(percent->text().empty()) << "the progress showed while the lesson loaded";
  EXPECT_EQ(percent->text().back(), '%');
  EXPECT_GT(progress->picks(), 0) << "a picture was chosen";
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Game");
  EXPECT_EQ(loads, 1);
  EXPECT_FALSE(cover->activeSelf()) << "the progress goes once the lesson is in";
  EXPECT_FALSE(rootRef->activeSelf());
}

TEST_F(FolderLauncher, BackIsIgnoredWhileOpeningAndReturnsToTheTop) {
  Build(-4);
  kl::test::TapAt(host, Screen(folder->gameObject()));
  // Called right after the tap, while inTask is set, so it has to be dropped and the opening must
  // run on to its end.
  launcher->GoBack();
  host.StepSeconds(0.8);
  EXPECT_EQ(launcher->currentFolder.get(), folder) << "back during the opening does nothing";
  launcher->GoBack();
  EXPECT_TRUE(launcher->inTask);
  host.StepSeconds(0.8);
  EXPECT_FALSE(launcher->inTask);
  EXPECT_EQ(launcher->currentFolder.get(), startFolder);
  EXPECT_FALSE(launcher->backButton->activeSelf());
  EXPECT_FALSE(launcher->line->activeSelf());
  // The way back undoes the zoom: the set returns from -17 to the origin and from a scale of 8.5
  // to 1.
  EXPECT_EQ(startFolder->transform()->position(), Vector3(0, 0, 0));
  EXPECT_NEAR(startFolder->transform()->localScale().x, 1, 1e-4);
  EXPECT_TRUE(folder->gameObject()->activeSelf());
}

}  // namespace
}  // namespace app::legacy_launchers::test
