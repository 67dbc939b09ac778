/*
 * Checks how the talk lock and the talk buttons follow the host's frames. Handler::Talk only makes
 * a request, which the next step turns into the state that inTalk reports. Stepping also shows or
 * hides the registered buttons by the player's distance, unless the lock is on.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/host/headless_host.h"
#include "world/save/handler.h"

namespace {

using world::save::Handler;
using engine::GameObject;

class HandlerLock : public ::testing::Test {
 protected:
  engine::HeadlessHost host;
};

TEST_F(HandlerLock, TalkTakesEffectOneFrameLaterAndTheLastCallOfAFrameWins) {
  EXPECT_FALSE(Handler::inTalk());
  Handler::Talk(true);
  EXPECT_FALSE(Handler::inTalk());
  host.Step(1);
  EXPECT_TRUE(Handler::inTalk());
  Handler::Talk(false);
  Handler::Talk(true);
  Handler::Talk(false);
  EXPECT_TRUE(Handler::inTalk());  // the previous value holds until the next frame
  host.Step(1);
  EXPECT_FALSE(Handler::inTalk());
}

TEST_F(HandlerLock, TalkButtonsShowOnlyCloserThanTenUnitsAndHideWhileLocked) {
  GameObject* player = GameObject::Create("Player");
  player->setTag("Person");
  GameObject* marker = GameObject::Create("marker");
  GameObject* hub = GameObject::Create("handler");
  auto* handler = hub->AddComponent<Handler>();
  handler->point = marker;
  handler->Awake();  // content sets the marker before the handler wakes
  EXPECT_FALSE(marker->activeSelf());
  struct Case {
    float distance;
    bool shown;
  };
  // The limit is exclusive: 9.99 shows the button, exactly 10 hides it. The player stays at the
  // origin, so z alone is the distance.
  const Case cases[] = {{0, true}, {9.99f, true}, {10, false}, {25, false}};
  std::vector<GameObject*> buttons;
  for (const Case& c : cases) {
    GameObject* b = GameObject::Create("button");
    b->transform()->setPosition({0, 0, c.distance});
    // Each button starts in the opposite state, so the handler has to change it for the check to
    // pass.
    b->SetActive(!c.shown);
    // Buttons are added after the handler woke, as waking empties the list.
    Handler::AddButton(b);
    buttons.push_back(b);
  }
  host.Step(1);
  for (size_t i = 0; i < buttons.size(); ++i) EXPECT_EQ(buttons[i]->activeSelf(), cases[i].shown) << cases[i].distance;

  marker->SetActive(true);
  Handler::Talk(true);
  // One frame brings the lock into force; the second leaves the handler time to hide everything.
  host.Step(2);
  for (GameObject* b : buttons) EXPECT_FALSE(b->activeSelf());
  EXPECT_FALSE(marker->activeSelf());

  Handler::Talk(false);
  host.Step(2);
  EXPECT_TRUE(buttons[1]->activeSelf());
  EXPECT_FALSE(buttons[2]->activeSelf());
}

TEST_F(HandlerLock, AWakingHandlerEmptiesTheButtonList) {
  Handler::AddButton(GameObject::Create("early"));
  ASSERT_EQ(Handler::StartTalkButtons().size(), 1u);
  // No step follows: the list is emptied while the component is being added.
  GameObject::Create("handler")->AddComponent<Handler>();
  EXPECT_TRUE(Handler::StartTalkButtons().empty());
}

}  // namespace
