// Clock reading: wrapped times and hand angles as tables, and a two-clock task played with
// scripted taps on its plus and minus buttons, posting each clock with its own start.
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/ui/text_mesh_3d.h"
#include "games/tasks/clock/clock_bird.h"
#include "games/tasks/clock/clock_change.h"
#include "games/tasks/clock/clock_time_math.h"
#include "games/tasks/clock/task_clock.h"
#include "games/tasks/toolkit/counter.h"
#include "task_fixture.h"

namespace tasks_test {
namespace {

using frameworks::tasks::ClockTime;
using games::tasks::clock::ChangeType;
using games::tasks::clock::ClockChange;
using games::tasks::clock::TaskClock;

// Brings an angle into 0 up to 360, so that a negative hand angle can be compared with one read
// back from a transform. fmod keeps the sign, hence the added turn: -57.5 becomes 302.5. The outer
// fmod turns a sum of exactly 360 back into 0.
float Norm360(float a) { return std::fmod(std::fmod(a, 360.f) + 360.f, 360.f); }

TEST(ClockMath, TimesWrapWithoutCarryAndHandsPointAtThem) {
  struct Case {
    ClockTime in;
    ClockTime wrapped;
    float hour, minute;
  } cases[] = {
      {{14, 45}, {14, 45}, -82.5f, -270.f},
      {{0, 0}, {0, 0}, 0.f, 0.f},
      {{12, 30}, {12, 30}, -15.f, -180.f},
      {{25, -5}, {1, 55}, -57.5f, -330.f},
      {{-1, 60}, {23, 0}, -330.f, 0.f},
      {{-25, -61}, {23, 59}, -359.5f, -354.f},
      {{-48, -120}, {0, 0}, 0.f, 0.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.in.hour) + ":" + std::to_string(c.in.minute));
    const ClockTime t = TaskClock::GetCorrectTime(c.in);
    EXPECT_EQ(t.hour, c.wrapped.hour);
    EXPECT_EQ(t.minute, c.wrapped.minute);
    EXPECT_FLOAT_EQ(games::tasks::clock::HourHandAngle(t), c.hour);
    EXPECT_FLOAT_EQ(games::tasks::clock::MinuteHandAngle(t), c.minute);
  }
  EXPECT_EQ(games::tasks::clock::TwoDigits(5), "05");
  EXPECT_EQ(games::tasks::clock::TwoDigits(23), "23");
  // Each part of the day lasts six hours, and the pairs sit on both edges of each part: 5 is still
  // 0 and 6 is already 1.
  const int daytime[][2] = {{0, 0}, {5, 0}, {6, 1}, {11, 1}, {12, 2}, {17, 2}, {18, 3}, {23, 3}};
  for (const auto& d : daytime) EXPECT_EQ(games::tasks::clock::DaytimeIndex(d[0]), d[1]) << d[0];
}

// Scene with a clock task, its two hands, the digital display, the daytime pictures and four
// buttons. A press changes the displayed time and the task compares it with the current clock at
// once; there is no separate confirm button.
class Clock : public TaskFixture {
 protected:
  TaskClock* Build(std::vector<ClockTime> levels, int daytimePictures = 4) {
    root = Make("Clock", nullptr, {}, false);
    task = root->AddComponent<TaskClock>();
    task->randomHolder.randoms.clear();
    task->fadeGame = true;
    task->Levels = std::move(levels);
    engine::GameObject* stars = Make("Stars", root, {0, -4, 0});
    star = Make("Star", nullptr, {}, false);
    task->counter = stars->AddComponent<games::tasks::Counter>();
    task->counter->StarPrefab = star->AddComponent<engine::SpriteRenderer>();
    for (int i = 0; i < daytimePictures; ++i) {
      // The picture with index 2, the day, is the one showing at first, so a clock set in another
      // part of the day has to change it.
      engine::GameObject* d = Make("Daytime " + std::to_string(i), root, {}, i == 2);
      d->AddComponent<engine::SpriteRenderer>();
      task->Daytime.emplace_back(d->transform());
    }
    task->ShowTimeHours = Make("Hour Hand", root)->transform();
    task->ShowTimeMinutes = Make("Minute Hand", root)->transform();
    hours = Make("Hours", root, {-1, 2, 0})->AddComponent<engine::TextMesh3D>();
    // "12" and "00" are display texts only. The time being set starts from 0:00, which is why the
    // first press of Hour Up shows "01" and not "13".
    hours->text = "12";
    minutes = Make("Minutes", root, {1, 2, 0})->AddComponent<engine::TextMesh3D>();
    minutes->text = "00";
    task->ChangeTimeHours = hours;
    task->ChangeTimeMinutes = minutes;
    engine::GameObject* bird = Make("Bird", root, {3, 3, 0});
    task->Bird = bird->AddComponent<games::tasks::clock::ClockBird>();
    task->Complete = Make("Complete", root);
    auto button = [&](const char* name, float x, float y, ChangeType type, int add) {
      engine::GameObject* g = Tappable(name, root, {x, y, 0}, 1.2f);
      auto* b = g->AddComponent<ClockChange>();
      b->Change = type;
      b->Add = add;
      return g;
    };
    hourUp = button("Hour Up", -3, -1, ChangeType::Hours, 1);
    hourDown = button("Hour Down", -3, -3, ChangeType::Hours, -1);
    minuteUp = button("Minute Up", 3, -1, ChangeType::Minutes, 5);
    minuteDown = button("Minute Down", 3, -3, ChangeType::Minutes, -5);
    // Unlike the other fixtures here, Build does not run the clock afterwards, so a test can look
    // at the task before its hands start to move.
    root->SetActive(true);
    return task;
  }
  void Press(engine::GameObject* button, int times) {
    for (int i = 0; i < times; ++i) Tap(button);
  }

  engine::GameObject* root = nullptr;
  engine::GameObject* star = nullptr;
  engine::GameObject *hourUp = nullptr, *hourDown = nullptr, *minuteUp = nullptr, *minuteDown = nullptr;
  engine::Ref<engine::TextMesh3D> hours, minutes;
  TaskClock* task = nullptr;
};

// Follows one lesson from start to end: hidden buttons, hands turning to 1:55, the answer, its own
// post, then the same for 14:45 and the close of the task.
TEST_F(Clock, TwoClocksSetRightArePostedOneByOneAndEndTheTask) {
  SignIn();
  Build({{25, -5}, {14, 45}});
  EXPECT_EQ(task->MaxScore(), 2);
  EXPECT_EQ(TaskClock::Instance.get(), task);
  EXPECT_FALSE(task->Complete->activeSelf());
  EXPECT_FALSE(hourUp->activeSelf()) << "buttons wait for the hands";
  EXPECT_EQ(task->counter->_stars.size(), 2u);

  Seconds(1.1 + 0.5 + 1.0);  // the wait, the hour hand, the minute hand
  ASSERT_EQ(task->_activeClockId, 0);
  EXPECT_EQ(task->Levels[0].hour, 1) << "the target is stored normalised";
  EXPECT_EQ(task->Levels[0].minute, 55);
  EXPECT_NEAR(Norm360(task->ShowTimeHours->localEulerAngles().z), Norm360(-57.5f), 0.05f);
  EXPECT_NEAR(Norm360(task->ShowTimeMinutes->localEulerAngles().z), Norm360(-330.f), 0.05f);
  EXPECT_TRUE(task->Daytime[0]->gameObject()->activeSelf()) << "01:55 is night";
  EXPECT_FALSE(task->Daytime[2]->gameObject()->activeSelf()) << "the day picture faded out";
  ASSERT_TRUE(hourUp->activeSelf());
  EXPECT_EQ(hours->text, "12") << "the authored texts until the first press";

  Tap(hourUp);
  EXPECT_EQ(hours->text, "01");
  EXPECT_EQ(minutes->text, "00");
  // This press completes 01:55, so the score, the hidden buttons and the bird all follow from it
  // without further input.
  Tap(minuteDown);
  EXPECT_EQ(minutes->text, "55") << "minute 0 minus 5 wraps without touching the hour";
  EXPECT_EQ(hours->text, "01");
  EXPECT_EQ(LessonStatistic::Score, 1);
  EXPECT_FALSE(hourUp->activeSelf()) << "the buttons hide on the right time";
  Seconds(0.75);
  EXPECT_GT(task->Bird->transform()->localScale().x, 0.5f) << "the bird pops up";
  auto rows = Rows(1);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].score, 1);
  EXPECT_TRUE(rows[0].isRight);
  // The digital time goes back to 0:00 for the next clock; the presses below count from there.
  EXPECT_EQ(hours->text, "00");
  EXPECT_EQ(minutes->text, "00");

  // The second clock: 14:45, reached from 00:00 downwards.
  ASSERT_TRUE(kl::test::PumpUntil(host, [this] { return task->_activeClockId == 1 && hourDown->activeSelf(); }, 400));
  // The buttons appear after the hour hand's 0.5 s and the minute hand's 1 s, so the second clock
  // began 1.5 s before this moment.
  const double secondStart = engine::Time::time() - 1.5;
  Seconds(4);  // the child thinks
  Tap(hourDown);
  EXPECT_EQ(hours->text, "23");
  // 23 - 9 = 14, then three steps of 5 down from 0 give 55, 50 and 45. The hours go first, so the
  // right time is met on the very last press and not on the way.
  Press(hourDown, 9);
  Press(minuteDown, 3);
  EXPECT_EQ(hours->text, "14");
  EXPECT_EQ(minutes->text, "45");
  EXPECT_TRUE(task->Daytime[2]->gameObject()->activeSelf()) << "14:45 is day";
  const double solvedAt = engine::Time::time();
  rows = Rows(2);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].score, 1);
  // The time spent must leave out the first clock; measured from the start of the task it would
  // exceed this by more than the second of tolerance.
  EXPECT_NEAR(rows[1].spentTime, solvedAt + 1 - secondStart, 1.0) << "measured from the second clock's start";
  ASSERT_TRUE(kl::test::PumpUntil(host, [this] { return task->_complete; }, 400));
  EXPECT_TRUE(task->Complete->activeSelf());
  EXPECT_TRUE(task->CheckTaskComplete());
  EXPECT_EQ(task->counter->_counter, 2);
  Seconds(1.5);
  EXPECT_FALSE(root->activeSelf()) << "the final scene follows";
  EXPECT_EQ(Rows(3).size(), 2u) << "nothing more is posted at the end";
}

TEST_F(Clock, ARightClockIsPraisedOnTheMessageUntilTheNextClockComes) {
  Build({{1, 0}, {2, 0}});
  // Made inactive because the root is already running: AutoStart has to be off before the message
  // wakes, or it could begin by itself.
  engine::GameObject* g = Make("Message", root, {0, 4, 0}, false);
  auto* text = g->AddComponent<engine::TextMesh3D>();
  g->AddComponent<engine::AudioSource>();
  auto* message = g->AddComponent<games::tasks::Message>();
  message->AutoStart = false;
  g->SetActive(true);
  task->message = message;
  Seconds(1.1 + 1.6);
  ASSERT_TRUE(hourUp->activeSelf());
  // The message is judged by its text's alpha, 0 when hidden and 1 when fully shown.
  EXPECT_FLOAT_EQ(text->color.a, 0) << "nothing said before an answer";
  Tap(hourUp);  // 01:00, right
  EXPECT_EQ(LessonStatistic::Score, 1);
  Seconds(0.25 + 1.0);
  EXPECT_EQ(text->text, "Отлично");
  EXPECT_NEAR(text->color.a, 1, 1e-3) << "the child sees the praise";
  ASSERT_TRUE(kl::test::PumpUntil(host, [this] { return task->_activeClockId == 1; }, 400));
  Seconds(1.1);
  EXPECT_NEAR(text->color.a, 0, 1e-3) << "gone with the next clock";
}

// 6:00 belongs to picture 1, while the list holds picture 0 alone. The task has to pass over the
// missing one and still show its buttons.
TEST_F(Clock, AWrongTimeScoresNothingAndAMissingPictureIsSkipped) {
  Build({{6, 0}}, 1);  // only the night picture: the morning one is missing
  Seconds(1.1 + 1.6);
  ASSERT_TRUE(hourUp->activeSelf());
  // Five presses reach 05:00, which is wrong and must leave the buttons in place; the sixth gives
  // 06:00.
  Press(hourUp, 5);
  EXPECT_EQ(LessonStatistic::Score, 0);
  EXPECT_TRUE(hourUp->activeSelf());
  Tap(hourUp);
  EXPECT_EQ(LessonStatistic::Score, 1);
  EXPECT_FALSE(hourUp->activeSelf());
}

TEST_F(Clock, TheInstanceFollowsEnablingAndReadsAsGoneOnceDestroyed) {
  Build({{3, 0}});
  // Disabling the task clears the shared instance and enabling it sets it again, so code that
  // reads Instance must expect it to be empty.
  root->SetActive(false);
  EXPECT_FALSE(TaskClock::Instance);
  task->gameObject()->SetActive(true);
  EXPECT_EQ(TaskClock::Instance.get(), task);
  engine::Runtime::Destroy(root);
  // The step lets the destruction take effect before the reference is read.
  host.Step();
  EXPECT_FALSE(TaskClock::Instance) << "a destroyed task reads as gone";
}

}  // namespace
}  // namespace tasks_test
