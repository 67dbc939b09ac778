// Leaving the world by a scene button: the world is saved first, and a save that fails is logged
// while the child still goes on to the next scene.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/host/headless_host.h"
#include "engine/scene/scene_manager.h"
#include "world/input_camera/scene_loader.h"

namespace {

using world::input_camera::SceneLoader;

// The save hook is static and outlives a test, so the fixture keeps the real one and puts it back
// after each test has replaced it.
class LeavingTheWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    // Kept before the scene load, because TearDown runs even when that assertion fails and would
    // otherwise restore an empty function.
    saved = SceneLoader::saveWorld;
    ASSERT_TRUE(engine::SceneManager::LoadScene("3Dworld"));
    host.Step(2);
  }
  void TearDown() override { SceneLoader::saveWorld = saved; }
  std::string Active() const {
    engine::Scene* s = engine::SceneManager::GetActiveScene();
    return s ? s->name() : "";
  }
  bool WaitFor(const std::string& scene) {
    // Gives up after 600 frames, so a scene that never opens fails the test instead of hanging it.
    for (int i = 0; i < 600 && Active() != scene; ++i) host.Step(1);
    return Active() == scene;
  }
  engine::HeadlessHost host{std::string(KL_SOURCE_DIR) + "/content"};
  std::function<engine::Task<bool>()> saved;
};

TEST_F(LeavingTheWorld, AFailedSaveIsLoggedAndTheNextSceneStillOpens) {
  int saves = 0;
  SceneLoader::saveWorld = [&saves]() -> engine::Task<bool> {
    ++saves;
    throw std::runtime_error("the disk is full");
    // Never reached, but it makes the lambda a coroutine: the exception is raised inside the task,
    // not by the call that creates it.
    co_return false;
  };
  // Opened before the loader runs, so the logged failure falls within the capture.
  engine::LogCapture log;
  auto* loader = engine::GameObject::Create("Leave")->AddComponent<SceneLoader>();
  loader->Loader("Launcher2020");
  ASSERT_TRUE(WaitFor("Launcher2020")) << "the child was left in the world";
  EXPECT_EQ(saves, 1);
  EXPECT_TRUE(log.ContainsSubstring("Leaving the world without saving it: the disk is full"));
}

TEST_F(LeavingTheWorld, OnlyLeavingTheWorldSaves) {
  int saves = 0;
  SceneLoader::saveWorld = [&saves]() -> engine::Task<bool> {
    ++saves;
    co_return true;
  };
  engine::GameObject::Create("Leave")->AddComponent<SceneLoader>()->Loader("Launcher2020");
  ASSERT_TRUE(WaitFor("Launcher2020"));
  EXPECT_EQ(saves, 1);
  host.Step(2);
  engine::GameObject::Create("Leave")->AddComponent<SceneLoader>()->Loader("3Dworld");
  ASSERT_TRUE(WaitFor("3Dworld"));
  // The count still stands at 1 from leaving the town.
  EXPECT_EQ(saves, 1) << "leaving the launcher saved the world";
}

}  // namespace
