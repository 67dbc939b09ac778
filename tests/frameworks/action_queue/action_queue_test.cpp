// The scripted-action queue on the simulated real-time clock: beats, skipping, closing, restarts.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/host/headless_host.h"
#include "engine/ui/button.h"
#include "frameworks/action_queue/queue_buttons.h"
#include "frameworks/action_queue/sa_queue.h"

using namespace frameworks::action_queue;

namespace {

class ActionQueueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The beat is static and survives a test, so it is set again here; the beat test, for one,
    // leaves it at 4999.
    ScriptableAction::SetFrameTime(100);
    intro = std::make_unique<SAIntro>();
    game = std::make_unique<SAGame>();
    queue = std::make_unique<SAQueue>();
    // The queue gets raw pointers, and the fixture keeps ownership of the actions.
    queue->AddScriptableAction(intro.get());
    queue->AddScriptableAction(game.get());
  }
  void TearDown() override {
    QueueLauncher::CancelQueue();
    // Cancelling takes effect as the clock runs, so the queue gets 0.3 s, three beats, to wind
    // down while it and its actions still exist.
    host.StepSeconds(0.3);
  }
  // The log without the repeated update lines: "UpdateX" stands for one or more.
  std::vector<std::string> Story() const {
    // Other log texts are dropped before the comparison with the last entry, so an unrelated line
    // between two updates does not split them. StartIntro, UpdateIntro, UpdateIntro, EndIntro
    // becomes three entries.
    std::vector<std::string> out;
    for (const std::string& t : log.Texts())
      if (t.rfind("Start", 0) == 0 || t.rfind("End", 0) == 0 || t.rfind("Update", 0) == 0)
        if (out.empty() || out.back() != t) out.push_back(t);
    return out;
  }
  // The argument is a null pointer that is never dereferenced; only its type is used, to choose
  // the component. The Button goes on first so that it is there when the second component looks
  // for it.
  engine::GameObject* ButtonWith(auto* dummy) {
    engine::GameObject* g = engine::GameObject::Create("Button");
    g->AddComponent<engine::Button>();
    g->AddComponent<std::remove_pointer_t<decltype(dummy)>>();
    return g;
  }

  engine::HeadlessHost host{"", 0.02};
  engine::LogCapture log;
  std::unique_ptr<SAIntro> intro;
  std::unique_ptr<SAGame> game;
  // Declared after the actions, so it is destroyed before them and never holds pointers to dead
  // actions.
  std::unique_ptr<SAQueue> queue;
};

TEST_F(ActionQueueTest, TheBeatAcceptsOnlyValuesAboveTenUpTo4999) {
  // The order matters, since a refused value keeps the previous beat: 10 and 5000 leave the 100
  // from SetUp, 11 and 4999 are taken as they are, and -5 leaves 4999.
  const std::pair<int, int> cases[] = {{10, 100}, {5000, 100}, {11, 11}, {4999, 4999}, {-5, 4999}};
  for (auto [asked, beat] : cases) {
    ScriptableAction::SetFrameTime(asked);
    EXPECT_EQ(ScriptableAction::FrameTime(), beat) << asked;
  }
}

TEST_F(ActionQueueTest, TheNextButtonEndsEachActionAndTheQueueEndsAfterTheLast) {
  engine::GameObject* next = ButtonWith(static_cast<ButtonNext*>(nullptr));
  host.Step();
  QueueLauncher::SetThisQueue(queue.get());
  host.StepSeconds(0.35);
  next->GetComponent<engine::Button>()->OnPointerClick();
  host.StepSeconds(0.35);
  next->GetComponent<engine::Button>()->OnPointerClick();
  host.StepSeconds(0.35);
  EXPECT_EQ(Story(), (std::vector<std::string>{"StartIntro", "UpdateIntro", "EndIntro", "StartGame", "UpdateGame", "EndGame"}));
  EXPECT_FALSE(queue->running());
  // Story folds repeated updates into one, so the raw log is counted: 0.35 s at a beat of 100 ms
  // has room for three.
  EXPECT_GE(log.Count("UpdateIntro"), 3u);
}

TEST_F(ActionQueueTest, TheCloseButtonEndsTheRunningActionAndNoOtherStarts) {
  engine::GameObject* close = ButtonWith(static_cast<ButtonClose*>(nullptr));
  host.Step();
  QueueLauncher::SetThisQueue(queue.get());
  host.StepSeconds(0.25);
  close->GetComponent<engine::Button>()->OnPointerClick();
  // A full second is ten beats, long enough for the next action to show up in the log if the close
  // had only skipped the first one.
  host.StepSeconds(1.0);
  EXPECT_EQ(Story(), (std::vector<std::string>{"StartIntro", "UpdateIntro", "EndIntro"}));
  EXPECT_FALSE(queue->running());
}

TEST_F(ActionQueueTest, ARestartDuringARunEndsTheOldRunBeforeTheNewOneBegins) {
  QueueLauncher::SetThisQueue(queue.get());
  host.StepSeconds(0.25);
  QueueLauncher::ActivateQueue();  // the restart button
  host.StepSeconds(0.25);
  // EndIntro between the two starts shows that the runs do not overlap.
  EXPECT_EQ(Story(), (std::vector<std::string>{"StartIntro", "UpdateIntro", "EndIntro", "StartIntro", "UpdateIntro"}));
  EXPECT_EQ(log.Count("StartGame"), 0u) << "the old run went on to its next action";
  // The new run still answers the next button, and only it runs.
  QueueLauncher::CancelAction();
  // One beat and a half lets the new run leave the intro and enter the game before the second
  // cancel, which then ends the game rather than the intro again.
  host.StepSeconds(0.15);
  QueueLauncher::CancelAction();
  host.StepSeconds(0.3);
  // A leftover old run would double these counts. EndIntro appears twice because each run ended
  // its own intro once.
  EXPECT_EQ(log.Count("StartGame"), 1u);
  EXPECT_EQ(log.Count("EndGame"), 1u);
  EXPECT_EQ(log.Count("EndIntro"), 2u);
  EXPECT_FALSE(queue->running());
}

TEST_F(ActionQueueTest, TheQueueASetterStartedEndsWhenTheSetterGoesWithItsScene) {
  engine::GameObject* setter = ButtonWith(static_cast<QueueSetter*>(nullptr));
  setter->GetComponent<QueueSetter>()->_queue = queue.get();
  host.Step();
  setter->GetComponent<engine::Button>()->OnPointerClick();
  host.StepSeconds(0.25);
  ASSERT_TRUE(queue->running());
  engine::DestroyImmediate(setter);
  host.StepSeconds(0.3);
  EXPECT_FALSE(queue->running()) << "the queue logged on after its scene had gone";
  EXPECT_EQ(Story(), (std::vector<std::string>{"StartIntro", "UpdateIntro", "EndIntro"}));

  // A setter whose queue is no longer the current one leaves the current one running.
  SAQueue other;
  // Both queues share the game action, but only `other` is made current below.
  other.AddScriptableAction(game.get());
  engine::GameObject* stale = ButtonWith(static_cast<QueueSetter*>(nullptr));
  stale->GetComponent<QueueSetter>()->_queue = queue.get();
  host.Step();
  QueueLauncher::SetThisQueue(&other);
  host.StepSeconds(0.15);
  // The setter still points at `queue` while `other` is current, so its destruction must compare
  // the two before cancelling anything.
  engine::DestroyImmediate(stale);
  host.StepSeconds(0.15);
  EXPECT_TRUE(other.running());
  // `other` is a local that dies at the end of this body, before TearDown, so it has to be
  // cancelled and wound down here.
  QueueLauncher::CancelQueue();
  host.StepSeconds(0.3);
}

TEST_F(ActionQueueTest, AButtonComponentWithoutAButtonSaysSoOnceAndNeverReacts) {
  engine::GameObject* g = engine::GameObject::Create("Label");
  g->AddComponent<ButtonRestart>();
  host.Step(5);
  // Five frames and one message: the complaint is not repeated on each frame.
  EXPECT_EQ(log.Count("Object must contain Button component"), 1u);

  // The opposite case: with a Button present, one press makes the setter's queue current and
  // starts it exactly once.
  engine::GameObject* setter = engine::GameObject::Create("Setter");
  setter->AddComponent<engine::Button>();
  setter->AddComponent<QueueSetter>()->_queue = queue.get();
  host.Step();
  setter->GetComponent<engine::Button>()->OnPointerClick();
  host.StepSeconds(0.15);
  EXPECT_EQ(QueueLauncher::Current(), queue.get());
  EXPECT_TRUE(queue->running());
  EXPECT_EQ(log.Count("StartIntro"), 1u);
}

}  // namespace
