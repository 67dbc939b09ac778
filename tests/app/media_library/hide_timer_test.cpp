// The player's controls: shown on a press, hidden a while after the finger lifts, and after
// hiding by themselves the first press only re-arms, the second shows them.
#include <gtest/gtest.h>

#include "app/media_library/hide_timer.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/host/headless_host.h"

namespace app::media_library::test {
namespace {

class HideTimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* area = engine::GameObject::Create("Touch");
    area->SetActive(false);
    controls = engine::GameObject::Create("Controls");
    controls->SetParent(area, false);
    timer = area->AddComponent<HideTimer>();
    timer->timer = 1;
    area->SetActive(true);
  }
  void TearDown() override { engine::Runtime::Reset(); }
  void Seconds(double s) { host.Step(static_cast<int>(s * 10 + 0.5)); }
  engine::PointerEventData e;
  engine::HeadlessHost host{"", 0.1};
  engine::GameObject* controls = nullptr;
  HideTimer* timer = nullptr;
};

TEST_F(HideTimerTest, ControlsHideAfterTheTimeAndAfterHidingTheFirstPressOnlyRearms) {
  ASSERT_EQ(timer->Children.size(), 1u);
  Seconds(0.5);
  EXPECT_TRUE(controls->activeSelf());
  Seconds(0.7);
  EXPECT_FALSE(controls->activeSelf()) << "hidden a second after the start";

  timer->OnPointerDown(e);
  EXPECT_TRUE(controls->activeSelf());
  Seconds(2);
  EXPECT_TRUE(controls->activeSelf()) << "nothing hides while the finger is down";
  timer->OnPointerUp(e);
  Seconds(0.5);
  timer->OnDrag(e);  // a drag restarts the count
  Seconds(0.7);
  EXPECT_TRUE(controls->activeSelf());
  Seconds(0.5);
  EXPECT_FALSE(controls->activeSelf());

  timer->OnPointerDown(e);  // after hiding by themselves: re-arms only
  timer->OnPointerUp(e);
  host.Step();
  EXPECT_FALSE(controls->activeSelf());
  timer->OnPointerDown(e);
  timer->OnPointerUp(e);
  EXPECT_TRUE(controls->activeSelf());
  timer->OnPointerDown(e);  // shown by the last press: this one hides them at once
  timer->OnPointerUp(e);
  host.Step();
  EXPECT_FALSE(controls->activeSelf());
}

}  // namespace
}  // namespace app::media_library::test
