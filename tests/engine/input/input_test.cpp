#include <gtest/gtest.h>

#include "engine/content/serialize.h"
#include "engine/core/game_object.h"
#include "engine/host/headless_host.h"
#include "engine/input/input.h"
#include "engine/input/input_feed.h"
#include "engine/time/time.h"

using namespace engine;

namespace {

class InputTest : public ::testing::Test {
 protected:
  HeadlessHost host;
};

// Counts how often Update and FixedUpdate see the left button's edges and the "a" key's press.
class EdgeCounter : public Component {
  KL_COMPONENT(EdgeCounter, Component)

 public:
  int updateDowns = 0, updateUps = 0, fixedDowns = 0, fixedUps = 0, fixedSteps = 0;
  int updateKeyDowns = 0, fixedKeyDowns = 0;
  void Update() override {
    updateDowns += Input::GetMouseButtonDown(0);
    updateUps += Input::GetMouseButtonUp(0);
    updateKeyDowns += Input::GetKeyDown("a");
  }
  void FixedUpdate() override {
    ++fixedSteps;
    // Asked twice per step: the second ask in the same step must agree with the first.
    bool d = Input::GetMouseButtonDown(0);
    EXPECT_EQ(d, Input::GetMouseButtonDown(0));
    fixedDowns += d;
    fixedUps += Input::GetMouseButtonUp(0);
    fixedKeyDowns += Input::GetKeyDown("A");
  }
};

struct LatchCase {
  const char* name;
  double frameDelta;
  int fixedStepsInPressFrame;
};

// The press is seen once by Update in its frame and exactly once by the fixed steps: in its
// frame when that frame runs fixed steps, else in the next frame that does.
TEST_F(InputTest, PressEdgesLatchForExactlyOneFixedStep) {
  const LatchCase cases[] = {{"two steps per frame", 0.045, 2},
                             {"one step per frame", 0.02, 1},
                             {"frame without a step", 0.012, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessHost h("", c.frameDelta);
    auto* counter = GameObject::Create("Counter")->AddComponent<EdgeCounter>();
    h.Step();  // Start runs
    Time::State().fixedTime = 0;
    counter->fixedSteps = 0;
    // Place the press at the start of a frame whose fixed-step count is known.
    while (true) {
      int before = counter->fixedSteps;
      h.Step();
      if (counter->fixedSteps - before == 0 && c.fixedStepsInPressFrame != 0) continue;
      break;
    }
    int stepsBefore = counter->fixedSteps;
    InputFeed::SetPointerButton(0, true);
    InputFeed::SetKey("a", true);
    h.Step();
    int stepsInFrame = counter->fixedSteps - stepsBefore;
    if (c.fixedStepsInPressFrame == 0) {
      ASSERT_EQ(stepsInFrame, 0);
      EXPECT_EQ(counter->fixedDowns, 0);
    } else {
      ASSERT_GE(stepsInFrame, 1);
      EXPECT_EQ(counter->fixedDowns, 1);
    }
    EXPECT_EQ(counter->updateDowns, 1);
    EXPECT_EQ(counter->updateKeyDowns, 1);
    EXPECT_TRUE(Input::GetMouseButton(0));
    h.Step(6);  // held: no more edges anywhere
    EXPECT_EQ(counter->updateDowns, 1);
    EXPECT_EQ(counter->fixedDowns, 1);
    EXPECT_EQ(counter->fixedKeyDowns, 1);
    EXPECT_EQ(counter->updateUps, 0);
    InputFeed::SetPointerButton(0, false);
    h.Step(6);
    EXPECT_EQ(counter->updateUps, 1);
    EXPECT_EQ(counter->fixedUps, 1);
    EXPECT_FALSE(Input::GetMouseButton(0));
  }
}

// A click shorter than a frame still shows both edges in the next frame.
TEST_F(InputTest, ClickWithinOneFrameShowsBothEdges) {
  InputFeed::SetPointerPosition({10, 20});
  InputFeed::SetPointerButton(0, true);
  InputFeed::SetPointerButton(0, false);
  host.Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), Vector3(10, 20, 0));
  host.Step();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, TouchPhasesDeltasAndOrder) {
  InputFeed::SetTouches({{7, {100, 100}}});
  host.Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 7);

  InputFeed::SetTouches({{3, {300, 50}}, {7, {110, 95}}});  // a second finger, listed first
  host.Step();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 7) << "start order";
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(10, -5));
  EXPECT_EQ(Input::GetTouch(1).fingerId, 3);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);

  host.Step();  // nothing moved
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));

  InputFeed::SetTouches({{3, {300, 50}}});  // first finger lifts: listed once more as Ended
  host.Step();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(110, 95));
  host.Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3) << "later indices shift down";
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

  InputFeed::SetTouches({});
  host.Step(2);
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);  // logged, default
}

TEST_F(InputTest, TapCountNeedsQuickNearbyTaps) {
  struct Case {
    const char* name;
    int gapFrames;
    Vector2 second;
    int expected;
  };
  const Case cases[] = {{"quick and near", 3, {205, 200}, 2},
                        {"too late", 40, {200, 200}, 1},
                        {"too far", 3, {600, 200}, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessHost h;
    InputFeed::SetTouches({{1, {200, 200}}});
    h.Step();
    EXPECT_EQ(Input::GetTouch(0).tapCount, 1);
    InputFeed::SetTouches({});
    h.Step(c.gapFrames);
    InputFeed::SetTouches({{2, c.second}});
    h.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).tapCount, c.expected);
  }
}

// With no mouse button held, the first finger drives button 0 and the pointer position.
TEST_F(InputTest, PrimaryTouchActsAsLeftButton) {
  InputFeed::SetTouches({{4, {50, 60}}});
  host.Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), Vector3(50, 60, 0));
  InputFeed::SetTouches({{4, {70, 80}}, {5, {10, 10}}});
  host.Step();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), Vector3(70, 80, 0));
  InputFeed::SetTouches({});
  host.Step();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), Vector3(70, 80, 0)) << "stays where the finger left";
}

TEST_F(InputTest, KeysAxesTextAndScroll) {
  struct Case {
    std::vector<const char*> held;
    float h, v;
  };
  const Case cases[] = {{{}, 0, 0},          {{"left"}, -1, 0},       {{"d"}, 1, 0},
                        {{"left", "right"}, 0, 0}, {{"up", "s", "a"}, -1, 0}, {{"W"}, 0, 1}};
  for (const auto& c : cases) {
    HeadlessHost h;
    for (const char* k : c.held) InputFeed::SetKey(k, true);
    h.Step();
    EXPECT_EQ(Input::GetAxis("Horizontal"), c.h);
    EXPECT_EQ(Input::GetAxis("Vertical"), c.v);
  }
  InputFeed::SetKey("Escape", true);
  InputFeed::AddText("при");
  InputFeed::AddText("vet");
  InputFeed::AddScroll({0, 1});
  InputFeed::AddScroll({0, 2});
  host.Step();
  EXPECT_TRUE(Input::GetKeyDown("escape"));
  EXPECT_TRUE(Input::GetKey("ESCAPE"));
  EXPECT_FALSE(Input::GetKey("return"));
  EXPECT_EQ(Input::inputString(), "приvet");
  EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 3));
  InputFeed::SetKey("escape", false);
  host.Step();
  EXPECT_FALSE(Input::GetKey("escape"));
  EXPECT_TRUE(Input::GetKeyUp("escape"));
  EXPECT_EQ(Input::inputString(), "");
  EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 0));
  EXPECT_EQ(Input::GetAxis("Sideways"), 0);
}

// A new host starts with nothing held, even when the previous test left input down.
TEST_F(InputTest, ResetClearsHeldInput) {
  InputFeed::SetPointerButton(0, true);
  InputFeed::SetKey("a", true);
  InputFeed::SetTouches({{1, {5, 5}}});
  host.Step();
  ASSERT_TRUE(Input::GetKey("a"));
  HeadlessHost fresh;
  fresh.Step();
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetKey("a"));
  EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
