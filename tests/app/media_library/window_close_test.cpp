// Every pop-up window the window creator opens closes itself with its close button and gives the
// world its input back.
#include <gtest/gtest.h>

#include <string>

#include "app/media_library/destroyer.h"
#include "core/shell/window_creator.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/host/headless_host.h"
#include "engine/ui/button.h"
#include "world/save/handler.h"

namespace app::media_library::test {
namespace {

TEST(WindowClose, EachWindowsCloseButtonDestroysItAndUnlocksTheWorld) {
  engine::HeadlessHost host{std::string(KL_SOURCE_DIR) + "/content"};
  core::shell::WindowCreator::onLockInput = [] { world::save::Handler::Talk(true); };
  engine::GameObject* holder = engine::GameObject::Create("Popup Windows");
  holder->AddComponent<core::shell::WindowCreator>()->path = "Windows";
  host.Step();
  for (const char* name : {"Canvas Daily Reward", "Leaderboard", "Long Tutorial Screen", "Parents Link Page", "Profile Page",
                           "Set Login Page"}) {
    SCOPED_TRACE(name);
    engine::GameObject* window = core::shell::WindowCreator::Instance->CreateWindow(name);
    ASSERT_NE(window, nullptr);
    engine::Ref<engine::GameObject> live(window);
    host.Step(2);
    ASSERT_TRUE(world::save::Handler::inTalk()) << "an open window locks the world";
    ASSERT_NE(window->GetComponent<Destroyer>(), nullptr);
    engine::Button* close = nullptr;
    for (engine::Button* b : window->GetComponentsInChildren<engine::Button>(true))
      for (const auto& call : b->onClick.persistent)
        if (call.method == "ACTIVATEDESTROYERSimple" && call.target.get() == window) close = b;
    ASSERT_NE(close, nullptr) << "no close button closes the window";
    close->onClick.Invoke();
    host.Step(2);
    EXPECT_FALSE(live) << "the window is gone";
    EXPECT_FALSE(world::save::Handler::inTalk()) << "the world has its input back";
  }
  core::shell::WindowCreator::onLockInput = nullptr;
}

}  // namespace
}  // namespace app::media_library::test
