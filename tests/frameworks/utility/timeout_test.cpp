/*
 * Checks when Timeout calls back and what makes it drop the call, using a bare component as the
 * one that owns the wait. The host runs fixed frames of 0.1 s, so every delay here can be counted
 * in frames: 0.5 s is 5 of them. The wait follows scaled game time and ends for good once its
 * owner is disabled, deactivated or destroyed.
 */
#include "frameworks/utility/timeout.h"

#include <gtest/gtest.h>

#include "engine/content/serialize.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/host/headless_host.h"
#include "engine/time/time.h"

using namespace engine;
using frameworks::utility::Timeout;

namespace {

class TimerHost : public Component {
  KL_COMPONENT(TimerHost, Component)
};

class TimeoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    obj = GameObject::Create("Timer");
    h = obj->AddComponent<TimerHost>();
    host.Step();
  }
  HeadlessHost host{"", 0.1};
  GameObject* obj = nullptr;
  TimerHost* h = nullptr;
  int calls = 0;
};

TEST_F(TimeoutTest, CallsBackOnceAfterTheGameTimeDelay) {
  Timeout::Set(h, 0.5f, [this] { ++calls; });
  host.Step(4);
  EXPECT_EQ(calls, 0);
  // Four frames reach only 0.4 s; two more pass 0.5 s with a frame to spare for rounding.
  host.Step(2);
  EXPECT_EQ(calls, 1);
  host.Step(20);
  EXPECT_EQ(calls, 1);
}

TEST_F(TimeoutTest, HeldWhileTheTimeScaleIsZero) {
  Timeout::Set(h, 0.3f, [this] { ++calls; });
  Time::setTimeScale(0);
  host.Step(20);
  EXPECT_EQ(calls, 0);
  Time::setTimeScale(1);
  host.Step(4);
  EXPECT_EQ(calls, 1);
}

// How the host stops running before the delay ends; none of them ever calls back.
enum class Ending { Disable, Deactivate, Destroy };

class TimeoutEndingTest : public TimeoutTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(TimeoutEndingTest, AHostThatStopsOneFrameEarlyNeverCallsBack) {
  Timeout::Set(h, 1.0f, [this] { ++calls; });
  // Destroy takes effect at the end of the next frame, so it is asked for one frame sooner.
  host.Step(GetParam() == Ending::Destroy ? 8 : 9);
  // The delay of 1.0 s is ten frames, so nine have passed and one more would call back.
  switch (GetParam()) {
    case Ending::Disable: h->setEnabled(false); break;
    case Ending::Deactivate: obj->SetActive(false); break;
    case Ending::Destroy: Destroy(h); break;
  }
  host.Step(5);
  // Bringing the owner back shows that the wait was dropped, not paused: 20 more frames still give
  // no call.
  if (GetParam() == Ending::Disable) h->setEnabled(true);
  if (GetParam() == Ending::Deactivate) obj->SetActive(true);
  host.Step(20);
  EXPECT_EQ(calls, 0);
}

INSTANTIATE_TEST_SUITE_P(Endings, TimeoutEndingTest,
                         ::testing::Values(Ending::Disable, Ending::Deactivate, Ending::Destroy));

TEST_F(TimeoutTest, ACallbackThatSetsAgainRepeatsUntilTheHostIsDisabled) {
  // Captured by reference because beat is still being initialised when the lambda is made. It has
  // to outlive the frames that may call it, and here it lives to the end of the test.
  std::function<void()> beat = [this, &beat] {
    ++calls;
    Timeout::Set(h, 0.2f, beat);
  };
  Timeout::Set(h, 0.2f, beat);
  host.Step(11);  // 1.1 s: beats at 0.2, 0.4, ... 1.0
  EXPECT_EQ(calls, 5);
  h->setEnabled(false);
  host.Step(10);
  h->setEnabled(true);
  host.Step(10);
  EXPECT_EQ(calls, 5);
}

TEST_F(TimeoutTest, SetOnAnInactiveHostRunsNothing) {
  obj->SetActive(false);
  Timeout::Set(h, 0.1f, [this] { ++calls; });
  // Activating the owner afterwards does not start the wait that was refused.
  obj->SetActive(true);
  host.Step(10);
  EXPECT_EQ(calls, 0);
  Timeout::Set(nullptr, 0.1f, [this] { ++calls; });  // logged, nothing runs
  host.Step(5);
  EXPECT_EQ(calls, 0);
}

}  // namespace
