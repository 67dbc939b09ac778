/*
 * Runs scene switches on a headless host that advances frame by frame, so loads, fades and saves
 * can be checked at exact frames. A switch records the launcher name at once, starts an
 * asynchronous load kept in a static operation, and the new scene becomes active a frame or two
 * later. Its cover then takes the load screen's picture from another static and fades out. Portals
 * put a cover and an optional save in front of the same switch. Because the parts meet through
 * static members, each test sets the ones it depends on before acting.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/shell/load_screen_image.h"
#include "core/shell/load_to.h"
#include "core/shell/loading_screen.h"
#include "core/shell/mini_game_requester.h"
#include "core/shell/on_scene_openning.h"
#include "core/shell/toaster.h"
#include "engine/async/awaitables.h"
#include "engine/content/resources.h"
#include "engine/core/log.h"
#include "engine/host/headless_host.h"
#include "engine/scene/scene_manager.h"

using namespace core::shell;
using engine::GameObject;
using engine::SceneManager;

namespace {

const std::string kContent = std::string(KL_SOURCE_DIR) + "/tests/core/shell/fixtures/content";
constexpr double kDt = 1.0 / 60.0;

// The fixture scenes keep their covers bare; each gets its Image and opening fade here.
void AddCovers(engine::Scene* scene) {
  // The check for an existing fade component keeps a cover from getting a second one.
  for (GameObject* root : scene->GetRootGameObjects()) {
    GameObject* cover = root->FindChild("Cover");
    if (!cover || cover->GetComponent<OnSceneOpenning>()) continue;
    cover->AddComponent<engine::Image>();
    auto* fade = cover->AddComponent<OnSceneOpenning>();
    // The curve is a straight line from 0 to 1, so a cover's alpha equals the fade's clock and the
    // tests can predict it by arithmetic.
    fade->curve = engine::AnimationCurve({{0, 0, 1, 1}, {1, 1, 1, 1}});
  }
  // This is a separate pass because a portal needs the fade component that the first loop adds,
  // whichever root comes first.
  for (GameObject* root : scene->GetRootGameObjects())
    if (auto* portal = root->GetComponent<LoadTo>())
      if (GameObject* c = GameObject::Find("Cover Canvas/Cover")) portal->OnScene = c->GetComponent<OnSceneOpenning>();
}

class SceneLoader : public ::testing::Test {
 protected:
  void SetUp() override {
    // The engine's reset drops scene listeners, so each test adds its own.
    SceneManager::AddSceneLoadedListener([](engine::Scene* s, engine::LoadSceneMode) { AddCovers(s); });
    // The fade tests read the Image on the load screen's first child, so a template without it
    // stops here with a clear failure instead of a null access later.
    GameObject* screen = engine::Resources::Load<GameObject>("LoadScreen");
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->GetChild(0)->GetComponent<engine::Image>(), nullptr);
  }
  // The hooks are static and some tests store lambdas that capture a local by reference, so they
  // must be cleared before the next test runs.
  void TearDown() override {
    LoadTo::onSaveData = nullptr;
    LoadTo::onAddButton = nullptr;
  }
  std::string Active() { return SceneManager::GetActiveScene()->name(); }
  engine::HeadlessHost host{kContent, kDt};
};

TEST_F(SceneLoader, RemembersTheSceneInViewUnlessGoingToALauncher) {
  struct Case {
    const char* from;
    const char* to;
    const char* remembered;
  };
  // Starts with "Start" remembered, so a launcher target visibly leaves it alone.
  const Case cases[] = {
      {"Launcher2020", "Lesson", "Launcher2020"},
      {"3Dworld", "Lesson", "3Dworld"},
      {"Lesson", "MiniGame Bootstrap", "Lesson"},
      {"Lesson", "Launcher2020", "Start"},
      {"Lesson", "3Dworld", "Start"},
      {"Lesson", "launcher2020", "Lesson"},  // exact, case-sensitive
  };
  for (const Case& c : cases) {
    LoadingScreen::CurrentLauncherSceneName = "Start";
    ASSERT_TRUE(SceneManager::LoadScene(c.from));
    LoadingScreen::SwitchtoScene(c.to);
    EXPECT_EQ(LoadingScreen::CurrentLauncherSceneName, c.remembered) << c.from << " -> " << c.to;
    // Lets the pending load finish before the next case loads its own starting scene.
    host.Step(3);
  }
}

// The remembered name is itself the argument here. As it names a launcher, the switch leaves it
// alone, and the same name can be used for the next return.
TEST_F(SceneLoader, ReturningToTheRememberedLauncherKeepsTheName) {
  ASSERT_TRUE(SceneManager::LoadScene("Launcher2020"));
  LoadingScreen::SwitchtoScene("Lesson");
  host.Step(2);
  EXPECT_EQ(Active(), "Lesson");
  LoadingScreen::SwitchtoScene(LoadingScreen::CurrentLauncherSceneName);
  host.Step(2);
  EXPECT_EQ(Active(), "Launcher2020");
  EXPECT_EQ(LoadingScreen::CurrentLauncherSceneName, "Launcher2020");
}

TEST_F(SceneLoader, MiniGameFromTheWorldGoesThroughTheBootstrapScene) {
  ASSERT_TRUE(SceneManager::LoadScene("3Dworld"));
  LoadingScreen::LoadMiniGame("MiniGames/Counting");
  // The path and the launcher name are set during the call, before any frame runs, so they are
  // ready when the bootstrap scene wakes.
  EXPECT_EQ(MiniGameRequester::RequestedMiniGamePath, "MiniGames/Counting");
  EXPECT_EQ(LoadingScreen::CurrentLauncherSceneName, "3Dworld");
  host.Step(2);
  EXPECT_EQ(Active(), "MiniGame Bootstrap");
}

// The name is stored before the load is attempted, so a failed load does not roll it back. The
// operation still exists afterwards and reports the failure through its flag.
TEST_F(SceneLoader, UnknownSceneLoadsNothingButTheNameIsAlreadyRemembered) {
  ASSERT_TRUE(SceneManager::LoadScene("Lesson"));
  engine::LogCapture log;
  LoadingScreen::SwitchtoScene("No Such Scene");
  EXPECT_EQ(LoadingScreen::CurrentLauncherSceneName, "Lesson");
  EXPECT_TRUE(LoadingScreen::loadingSceneOperation->failed);
  host.Step(2);
  EXPECT_EQ(Active(), "Lesson");
  EXPECT_TRUE(log.ContainsSubstring("No Such Scene"));
}

TEST_F(SceneLoader, ProgressTextShowsZeroThenNinetyAndTheSceneActivatesAtOnce) {
  ASSERT_TRUE(SceneManager::LoadScene("Launcher2020"));
  GameObject* screen = Toaster::ShowLoadScreen();
  ASSERT_NE(screen, nullptr);
  auto* ls = screen->GetComponent<LoadingScreen>();
  ASSERT_TRUE(ls && ls->LoadProgress);
  LoadingScreen::SwitchtoScene("Lesson");
  // Even a load that waits for activation is let through by the 0.9 rule.
  LoadingScreen::loadingSceneOperation->allowSceneActivation = false;
  // Update is called by hand to read the text before a frame has moved the load. The first step
  // then brings progress to 0.9, shown as 90%, and sets allowSceneActivation again; the second
  // step activates the scene.
  ls->Update();
  EXPECT_EQ(ls->LoadProgress->text(), "0%");
  host.Step();
  EXPECT_EQ(ls->LoadProgress->text(), "90%");
  EXPECT_TRUE(LoadingScreen::loadingSceneOperation->allowSceneActivation);
  host.Step();
  EXPECT_EQ(Active(), "Lesson");
}

// Returns null when the active scene has no cover or the cover has no Image, so callers check it
// before reading colours.
engine::Image* CoverImage() {
  GameObject* cover = GameObject::Find("Cover Canvas/Cover");
  return cover ? cover->GetComponent<engine::Image>() : nullptr;
}

TEST_F(SceneLoader, CoverStartsOpaqueWithTheLoadScreenPictureAndFadesOut) {
  ASSERT_TRUE(SceneManager::LoadScene("Launcher2020"));
  ASSERT_NE(Toaster::ShowLoadScreen(), nullptr);
  auto* sky = engine::Resources::Load<engine::Sprite>("LoadScreens/Sky");
  // Showing the load screen already fills the static picture, before any switch is asked for. The
  // next scene's cover picks it up from there.
  ASSERT_EQ(OnSceneOpenning::imagefromAnotherScen.get(), sky);
  LoadingScreen::SwitchtoScene("Lesson");
  host.Step(2);
  ASSERT_EQ(Active(), "Lesson");
  engine::Image* image = CoverImage();
  ASSERT_NE(image, nullptr);
  // First frame: white, fully opaque, the handed-over picture.
  EXPECT_EQ(image->color, engine::Color::white());
  EXPECT_EQ(image->sprite.get(), sky);
  // Second frame: the linear curve at t = 1 - 2 steps.
  host.Step();
  // With kDt at 1/60 this is 1 - 2 * 0.35 / 60, about 0.988.
  EXPECT_NEAR(image->color.a, 1 - 2 * kDt * 0.35, 1e-4);
  EXPECT_FLOAT_EQ(image->color.r, 1);
  // 1 / (0.35 / 60) = 171.4 steps to reach 0; still covering a little before that.
  host.Step(165);
  // 167 fade steps have run by now: 1 - 167 * 0.35 / 60 leaves about 0.026.
  EXPECT_TRUE(image->enabled());
  EXPECT_GT(image->color.a, 0);
  // Ten more steps pass the 171.4 mark. The finished fade turns the image off, clears its colour
  // and releases the static picture, so a later scene does not reuse it.
  host.Step(10);
  EXPECT_FALSE(image->enabled());
  EXPECT_EQ(image->color, engine::Color(0, 0, 0, 0));
  EXPECT_FALSE(OnSceneOpenning::imagefromAnotherScen);
}

// No load screen is shown first, so the static picture is empty and the cover falls back to plain
// opaque black.
TEST_F(SceneLoader, CoverWithoutAHandedOverPictureStartsBlack) {
  ASSERT_TRUE(SceneManager::LoadScene("Lesson"));
  host.Step();
  engine::Image* image = CoverImage();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->color, engine::Color(0, 0, 0, 1));
  EXPECT_FALSE(image->sprite);
}

TEST_F(SceneLoader, LoadScreenPictureFadesInOverTheCurrentScene) {
  ASSERT_TRUE(SceneManager::LoadScene("Launcher2020"));
  host.Step();  // a frame time to step with
  GameObject* screen = Toaster::ShowLoadScreen();
  auto* picture = screen->GetChild(0)->GetComponent<engine::Image>();
  EXPECT_NEAR(picture->color.a, kDt * 0.35, 1e-5) << "first step runs when the fade starts";
  host.Step(100);
  // One step at the start plus 100 frames give 101 * 0.35 / 60, about 0.589. Another 100 would
  // reach 1.17, so the last check also shows that alpha stops at 1.
  EXPECT_NEAR(picture->color.a, 101 * kDt * 0.35, 1e-3);
  host.Step(100);
  EXPECT_FLOAT_EQ(picture->color.a, 1);
}

// The counter goes up before the first suspension, so a test can see the save begin in the same
// call. The pointer must stay valid while the coroutine runs.
engine::Task<bool> SaveOk(int* calls) {
  ++*calls;
  co_await engine::NextFrame();
  co_return true;
}
// Throws only after a frame, so the error reaches the portal through the awaited task and not from
// the call that created it.
engine::Task<bool> SaveFails() {
  co_await engine::NextFrame();
  throw std::runtime_error("disk full");
}

TEST_F(SceneLoader, PortalInTheWorldSavesBeforeSwitching) {
  int saves = 0;
  LoadTo::onSaveData = [&saves] { return SaveOk(&saves); };
  ASSERT_TRUE(SceneManager::LoadScene("3Dworld"));
  host.Step(200);  // the opening fade is over
  auto* portal = GameObject::Find("Portal")->GetComponent<LoadTo>();
  ASSERT_TRUE(portal->MainCamera);
  portal->OnMouseDown();
  EXPECT_EQ(saves, 1);
  EXPECT_FALSE(LoadingScreen::loadingSceneOperation) << "waits for the save";
  EXPECT_TRUE(CoverImage()->enabled()) << "the cover has started to close";
  // The save itself takes a frame, and the load and activation follow it, so this needs more steps
  // than a direct switch.
  host.Step(4);
  EXPECT_EQ(Active(), "Lesson");
  EXPECT_EQ(LoadingScreen::CurrentLauncherSceneName, "3Dworld");
}

TEST_F(SceneLoader, FailedWorldSaveStaysAndUncoversTheScene) {
  LoadTo::onSaveData = [] { return SaveFails(); };
  ASSERT_TRUE(SceneManager::LoadScene("3Dworld"));
  host.Step(200);
  engine::LogCapture log;
  GameObject::Find("Portal")->GetComponent<LoadTo>()->OnMouseDown();
  host.Step(30);
  EXPECT_EQ(Active(), "3Dworld");
  // A failed save must end the sequence before any load is started, or the player would leave the
  // world with unsaved data.
  EXPECT_FALSE(LoadingScreen::loadingSceneOperation);
  EXPECT_TRUE(log.ContainsSubstring("disk full"));
  host.Step(60);
  EXPECT_FALSE(CoverImage()->enabled()) << "the cover faded back out";
}

// The save hook is set but must stay unused, since only the world scene saves. This portal is made
// after the scene loaded, so AddCovers gave it no cover, and the switch has to work without one.
TEST_F(SceneLoader, PortalOutsideTheWorldSwitchesAtOnce) {
  int saves = 0;
  LoadTo::onSaveData = [&saves] { return SaveOk(&saves); };
  ASSERT_TRUE(SceneManager::LoadScene("Lesson"));
  GameObject* g = GameObject::Create("Portal");
  auto* portal = g->AddComponent<LoadTo>();
  portal->SceneName = "Launcher2020";
  portal->OnMouseDown();
  EXPECT_EQ(saves, 0);
  host.Step(2);
  EXPECT_EQ(Active(), "Launcher2020");
}

}  // namespace
