// The bootstrap scene: creating the requested mini-game, restarting it, tidying it away, and a
// stale Current after the scene is gone.
#include <gtest/gtest.h>

#include "core/shell/mini_game_requester.h"
#include "engine/core/log.h"
#include "engine/host/headless_host.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas.h"
#include "frameworks/stages/mini_game_bootstrap.h"
#include "frameworks/stages/mini_game_controller.h"

namespace frameworks::stages::test {
namespace {

using core::shell::MiniGameRequester;

// Runs the bootstrap scene the way the app does: a path is put into the static request, the scene
// is loaded, and one stepped frame later Current() gives the bootstrap with its copy of the
// template. The tests then restart, clear or leave that scene and step again before looking, since
// destroyed objects go with the frame. They hold what may die in engine::Ref, which turns false
// once its object is gone.
class Bootstrap : public ::testing::Test {
 protected:
  // The path has to be set before LoadScene, as the scene reads it while starting. True means only
  // that the scene loaded; a path without a template also returns true and leaves miniGame() null.
  bool Open(const std::string& path) {
    MiniGameRequester::RequestedMiniGamePath = path;
    if (!engine::SceneManager::LoadScene("MiniGame Bootstrap")) return false;
    host.Step();
    return true;
  }
  engine::HeadlessHost host{std::string(KL_SOURCE_DIR) + "/content"};
};

TEST_F(Bootstrap, CreatesTheRequestedTemplateAndKeepsThePath) {
  ASSERT_TRUE(Open("MiniGames/Counting"));
  MiniGameBootstrap* b = MiniGameBootstrap::Current().get();
  ASSERT_NE(b, nullptr);
  ASSERT_NE(b->miniGame(), nullptr);
  EXPECT_EQ(b->miniGame()->scene(), engine::SceneManager::GetActiveScene());
  EXPECT_NE(b->miniGame()->FindChild("Intro"), nullptr);
  EXPECT_EQ(MiniGameRequester::RequestedMiniGamePath, "MiniGames/Counting");
}

TEST_F(Bootstrap, RestartReplacesTheCopyWithAFreshOne) {
  ASSERT_TRUE(Open("MiniGames/Counting"));
  MiniGameBootstrap* b = MiniGameBootstrap::Current().get();
  engine::Ref<engine::GameObject> first = b->miniGame();
  // Marks the old copy: if the restart reused it, the intro would still be off at the end.
  first->FindChild("Intro")->SetActive(false);
  b->RestartGame();
  host.Step();
  EXPECT_FALSE(first);
  ASSERT_NE(b->miniGame(), nullptr);
  EXPECT_TRUE(b->miniGame()->FindChild("Intro")->activeSelf()) << "a fresh copy of the template";
}

TEST_F(Bootstrap, ClearAssetsDestroysOnlyTheControllerAndForgetsTheGame) {
  ASSERT_TRUE(Open("MiniGames/Sample Stages"));
  MiniGameBootstrap* b = MiniGameBootstrap::Current().get();
  engine::Ref<engine::GameObject> copy = b->miniGame();
  // ControllerOf is asked before the clearing, because afterwards there is no controller left to
  // find.
  engine::Ref<engine::Behaviour> controller = MiniGameBootstrap::ControllerOf(copy.get());
  ASSERT_TRUE(controller);
  EXPECT_NE(dynamic_cast<MiniGameController*>(controller.get()), nullptr);
  b->ClearAssets();
  host.Step();
  EXPECT_FALSE(controller);
  EXPECT_TRUE(copy) << "the copy's objects go with the scene";
  EXPECT_EQ(b->miniGame(), nullptr);
  EXPECT_EQ(b->miniGamePrefab(), nullptr);
  b->ClearAssets();  // twice is harmless
  // The prefab was dropped along with the copy, so a restart creates nothing.
  b->RestartGame();  // nothing to restart from
  EXPECT_EQ(b->miniGame(), nullptr);
}

TEST_F(Bootstrap, ClearAssetsLeavesATemplateWithoutAControllerWhole) {
  ASSERT_TRUE(Open("MiniGames/Counting"));
  MiniGameBootstrap* b = MiniGameBootstrap::Current().get();
  engine::Ref<engine::GameObject> copy = b->miniGame();
  ASSERT_TRUE(copy);
  EXPECT_EQ(MiniGameBootstrap::ControllerOf(copy.get()), nullptr);
  engine::Ref<engine::Canvas> canvas(copy->GetComponent<engine::Canvas>());
  ASSERT_TRUE(canvas);
  // The count catches the loss of any other component on the root, not just the canvas.
  const size_t components = copy->components().size();
  b->ClearAssets();
  host.Step();
  EXPECT_TRUE(canvas) << "the template's canvas is not its controller";
  EXPECT_EQ(copy->components().size(), components);
  EXPECT_EQ(b->miniGame(), nullptr);
}

TEST_F(Bootstrap, AMissingTemplateIsLoggedAndLeavesAnEmptyScene) {
  // Capturing starts before Open, since the message is logged while the scene loads.
  engine::LogCapture log;
  ASSERT_TRUE(Open("MiniGames/No Such Game"));
  EXPECT_TRUE(log.ContainsSubstring("No Such Game"));
  MiniGameBootstrap* b = MiniGameBootstrap::Current().get();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->miniGame(), nullptr);
  // Clearing must also cope with a bootstrap that never got a copy.
  b->ClearAssets();
}

TEST_F(Bootstrap, CurrentGoesStaleWhenTheSceneIsLeft) {
  ASSERT_TRUE(Open("MiniGames/Counting"));
  ASSERT_TRUE(engine::SceneManager::LoadScene("Launcher2020"));
  host.Step();
  EXPECT_FALSE(MiniGameBootstrap::Current());
  // Tells a bootstrap that existed and died from one that was never set; both read as false above.
  EXPECT_TRUE(MiniGameBootstrap::Current().WasDestroyed());
}

}  // namespace
}  // namespace frameworks::stages::test
