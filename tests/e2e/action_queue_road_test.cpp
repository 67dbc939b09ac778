// The action-queue sample from the launcher: its drawn buttons set the queue of an intro and a
// game, skip through it, skip the intro, close it and restart it, each press read back from the
// actions' log lines; leaving the lesson ends the queue. Headless and in a hidden desktop window.
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/text.h"
#include "frameworks/action_queue/sa_queue.h"
#include "tests/e2e/desktop_road.h"
#include "tests/e2e/road_fixture.h"


namespace e2e {
namespace {

constexpr int kActionQueueLessonId = 123;
constexpr const char* kActionQueueScene = "Sample Action Queue";

template <class Base>
class ActionQueueRoad : public Base {
 protected:
  static engine::GameObject* QueueButton(const std::string& name) {
    return engine::GameObject::Find("Canvas/Queue Panel/" + name + " Button");
  }
  // The log's start and end lines, with each run of update lines as one.
  static std::vector<std::string> Story(const engine::LogCapture& log) {
    std::vector<std::string> out;
    for (const std::string& t : log.Texts()) {
      const bool action = t == "StartIntro" || t == "UpdateIntro" || t == "EndIntro" || t == "StartGame" ||
                          t == "UpdateGame" || t == "EndGame";
      if (action && (out.empty() || out.back() != t)) out.push_back(t);
    }
    return out;
  }
  static bool Running() {
    auto* q = frameworks::action_queue::QueueLauncher::Current();
    return q && q->running();
  }
  void Press(const std::string& name) {
    this->Tap(QueueButton(name));
    this->Frames(20);  // a few beats of the running action
  }

  void PlayToItsEnd(int player) {
    const size_t before = this->backend->Statistics(player).size();
    this->OpenMathLesson(kActionQueueLessonId, kActionQueueScene);
    // Every button is drawn, labelled in the child's language, and big enough for a finger.
    std::vector<std::string> labels;
    for (const char* name : {"Start", "Restart", "Next", "Play", "Close"}) {
      SCOPED_TRACE(name);
      engine::GameObject* b = QueueButton(name);
      ASSERT_NE(b, nullptr);
      auto* rect = static_cast<engine::RectTransform*>(b->transform());
      EXPECT_GE(rect->sizeDelta.y, 110.0f);
      engine::GameObject* label = b->FindChild("Label");
      ASSERT_NE(label, nullptr);
      labels.push_back(label->GetComponent<engine::Text>()->text());
      EXPECT_FALSE(labels.back().empty());
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"Начать", "Заново", "Дальше", "Играть", "Закрыть"}));
    this->Page("action_queue");

    {  // Start, then next twice: the intro, then the game, then the queue ends.
      engine::LogCapture log;
      Press("Start");
      EXPECT_TRUE(Running());
      Press("Next");
      Press("Next");
      this->Frames(20);
      EXPECT_EQ(Story(log), (std::vector<std::string>{"StartIntro", "UpdateIntro", "EndIntro", "StartGame", "UpdateGame", "EndGame"}));
      EXPECT_FALSE(Running()) << "the queue went on after its last action";
    }
    {  // Start, play (skips the intro), close: the game ends and nothing else starts.
      engine::LogCapture log;
      Press("Start");
      Press("Play");  // the queue's actions only log: the page looks as it did
      Press("Close");
      this->Frames(40);
      EXPECT_EQ(Story(log), (std::vector<std::string>{"StartIntro", "UpdateIntro", "EndIntro", "StartGame", "UpdateGame", "EndGame"}));
      EXPECT_FALSE(Running());
    }
    {  // Close with the intro running: its end runs, the game never starts.
      engine::LogCapture log;
      Press("Start");
      Press("Close");
      this->Frames(40);
      EXPECT_EQ(Story(log), (std::vector<std::string>{"StartIntro", "UpdateIntro", "EndIntro"}));
      EXPECT_FALSE(Running());
    }
    {  // Restart runs the set queue again from its first action; leaving the lesson ends it.
      engine::LogCapture log;
      Press("Restart");
      EXPECT_TRUE(Running());
      EXPECT_EQ(log.Count("StartIntro"), 1u);
      this->ExitToTheLauncher();
      this->Frames(30);
      EXPECT_FALSE(Running()) << "the queue ran on under the launcher";
      EXPECT_EQ(log.Count("EndIntro"), 1u);
      EXPECT_EQ(log.Count("StartGame"), 0u);
    }
    EXPECT_EQ(this->backend->Statistics(player).size(), before) << "the queue sample keeps no statistic";
    this->ExpectMathReopened();
  }
};

using HeadlessActionQueue = ActionQueueRoad<RoadFixture>;
using DesktopActionQueue = ActionQueueRoad<DesktopRoad>;

TEST_F(HeadlessActionQueue, ButtonsSetSkipCloseAndRestartTheSampleQueue) {
  const int player = this->ReturningPlayerToTheLauncher("action_queue_kid");
  ASSERT_GT(player, 0);
  PlayToItsEnd(player);
}

TEST_F(DesktopActionQueue, ButtonsSetSkipCloseAndRestartTheSampleQueueWithPictures) {
  const int player = this->ReturningPlayerToTheLauncher("desk_action_queue_kid");
  ASSERT_GT(player, 0);
  PlayToItsEnd(player);
  this->ExpectDistinctPictures(2);
}

}  // namespace
}  // namespace e2e
