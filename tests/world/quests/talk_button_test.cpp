// An NPC's talk button pressed by the event system as a finger would: a camera looking at the
// button, and an overlay window that can cover it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/transform.h"
#include "engine/host/headless_host.h"
#include "engine/input/input_feed.h"
#include "engine/physics/colliders_3d.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "tests/support/app_test_support.h"
#include "tests/support/pointer_script.h"
#include "world/quests/character_control.h"
#include "world/quests/talk_data.h"

namespace {

using engine::GameObject;
using engine::InputFeed;
using world::quests::CharacterControl;
using world::quests::CharacterInteractionButton;

// Counts each Talk call through a pointer to the fixture's own counter, so the test can read the
// total after the talk object has been handed to the NPC.
struct CountingTalk : world::quests::TalkData {
  int* talks;
  explicit CountingTalk(int* n) : talks(n) {}
  void Talk() override { ++*talks; }
};

// The camera and the button share x 0 and y 2 and lie ten units apart along z, so the press lands
// well inside the screen. The data folder is declared before the host, so it is made first and
// removed last.
class TalkButton : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Screen::SetResolution(800, 600);
    GameObject* cam = GameObject::Create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform()->setPosition({0, 2, -10});
    cam->AddComponent<engine::Camera>()->fieldOfView = 60;

    GameObject::Create("Child")->setTag("Person");
    GameObject* npc = GameObject::Create("Farmer");
    npc->AddComponent<CharacterControl>()->Talk = std::make_shared<CountingTalk>(&talks);
    button = GameObject::Create("Talk Button");
    button->SetParent(npc, false);
    button->transform()->setLocalPosition({0, 2, 0});
    button->AddComponent<engine::BoxCollider>()->size = {1, 1, 1};
    button->AddComponent<CharacterInteractionButton>();

    // A window over the whole screen, as the day's reward comes.
    GameObject* canvas = GameObject::Create("Window Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    window = GameObject::Create("Window");
    auto* rt = static_cast<engine::RectTransform*>(window->AddComponent<engine::RectTransform>());
    window->SetParent(canvas, false);
    // Anchors at both corners with no extra size stretch the window to its whole parent, so it
    // covers the button wherever that is drawn.
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    window->AddComponent<engine::Image>();
    window->SetActive(false);
    host.Step(2);
  }
  void TearDown() override {
    InputFeed::Reset();
    engine::Screen::Reset();
  }

  kl::test::TempAppData data{"talk_button"};
  engine::HeadlessHost host;
  GameObject* button = nullptr;
  GameObject* window = nullptr;
  int talks = 0;
};

TEST_F(TalkButton, OnlyAFingerOfItsOwnOnAShownButtonStartsATalk) {
  struct Case {
    const char* name;
    bool windowShown;
    bool secondFinger;  // lands with the first, beside the button: a pinch
    int talks;
  } cases[] = {
      {"one finger on the button", false, false, 1},
      {"two fingers landing together, the first on the button", false, true, 0},
      {"a finger on a window over the button", true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one fixture, so the count from the case before must be cleared.
    talks = 0;
    window->SetActive(c.windowShown);
    host.Step(1);
    const engine::Vector2 on = kl::test::ScreenPointOfWorld(button);
    std::vector<engine::TouchPoint> fingers{{0, on}};
    // Both touches go out in the same SetTouches call; 250 pixels to the side puts the second
    // clear of the one-unit button.
    if (c.secondFinger) fingers.push_back({1, on + engine::Vector2(250, 0)});
    InputFeed::SetTouches(fingers);
    host.Step(2);
    InputFeed::SetTouches({});
    // The fingers stay down for two frames, then lift. The count is read only ten frames after
    // that, so a late or repeated talk would show as well.
    host.Step(10);
    EXPECT_EQ(talks, c.talks);
  }
}

}  // namespace
