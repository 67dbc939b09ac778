/*
 * Sets three clocks one after another and checks for each the shown time, the hidden plus button
 * and the posted row. PlayClockLesson keeps the moves in a table and PressTimes turns them into
 * taps. Each round waits for its clock to become active and ends only when its row has reached the
 * backend, so the rounds must stay in order.
 */
#pragma once
// The clock lesson played from the launcher's Maths lessons: each clock set with the plus and
// minus buttons, a post per clock, then the final scene.
#include <string>

#include "engine/render/line_renderer.h"
#include "games/tasks/clock/task_clock.h"
#include "engine/ui/text_mesh_3d.h"
#include "tests/e2e/task_games_road.h"

namespace e2e {

inline constexpr int kClockLessonId = 611;

template <class Road>
class ClockRoad : public TaskGamesRoad<Road> {
 protected:
  using Road::Frames;
  using Road::Page;
  using Road::PumpUntil;

  // A count of zero presses nothing, which the table uses for buttons a clock does not need. The
  // frames after each tap keep the presses apart.
  void PressTimes(engine::GameObject* button, int times) {
    for (int i = 0; i < times; ++i) {
      this->TapWorld(button);
      Frames(3);
    }
  }

  void PlayClockLesson(int player) {
    using games::tasks::clock::TaskClock;
    const size_t before = this->backend->Statistics(player).size();
    auto* task = this->template StartTaskLesson<TaskClock>(kMathCategoryId, kClockLessonId, "Clock Lesson");
    ASSERT_NE(task, nullptr);
    engine::Ref<TaskClock> live(task);
    engine::GameObject* root = task->gameObject();
    engine::GameObject* hourPlus = root->FindChild("Hour Plus");
    engine::GameObject* hourMinus = root->FindChild("Hour Minus");
    engine::GameObject* minutePlus = root->FindChild("Minute Plus");
    ASSERT_TRUE(hourPlus && hourMinus && minutePlus);
    // 09:00 upwards; 14:30 and 19:15 with the hours wound back through midnight.
    struct Moves {
      // Each clock is set from 00:00 and a minute press adds five: 10 hour presses down give 24 -
      // 10 = 14 and 6 minute presses give 30, so the second clock reads 14:30.
      int hoursUp, hoursDown, fiveMinutesUp;
      const char* hours;
      const char* minutes;
    } moves[] = {{9, 0, 0, "09", "00"}, {0, 10, 6, "14", "30"}, {0, 5, 3, "19", "15"}};
    for (int n = 0; n < 3; ++n) {
      SCOPED_TRACE("clock " + std::to_string(n + 1));
      // The right time hid the hour button on the clock before, so the wait asks for both the new
      // clock id and a visible button before tapping.
      ASSERT_TRUE(PumpUntil([&live, hourPlus, n] { return live && live->_activeClockId == n && hourPlus->activeInHierarchy(); }, 900));
      Frames(20);
      if (n == 0) Page("clock_shown");
      if (n == 2) {
        auto* count = root->FindChild("Evening")->FindChild("Countdown");
        ASSERT_NE(count, nullptr);
        auto* text = count->template GetComponent<engine::TextMesh3D>();
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(text->text == "3" || text->text == "2" || text->text == "1" || text->text == "0") << "the evening counts down: " << text->text;
        Page("clock_3_evening_countdown");
      }
      PressTimes(hourPlus, moves[n].hoursUp);
      PressTimes(hourMinus, moves[n].hoursDown);
      // The last press sets the time: the picture is taken just before it.
      PressTimes(minutePlus, moves[n].fiveMinutesUp > 0 ? moves[n].fiveMinutesUp - 1 : 0);
      if (n == 1) Page("clock_2_almost_set");
      if (moves[n].fiveMinutesUp > 0) PressTimes(minutePlus, 1);
      ASSERT_TRUE(live);
      EXPECT_EQ(live->ChangeTimeHours->text, moves[n].hours);
      EXPECT_EQ(live->ChangeTimeMinutes->text, moves[n].minutes);
      EXPECT_FALSE(hourPlus->activeSelf()) << "the right time hides the buttons";
      Frames(40);
      Page("clock_" + std::to_string(n + 1) + "_right");
      if (n == 1) {
        auto* path = root->FindChild("Day")->FindChild("Sun Path")->template GetComponent<engine::LineRenderer>();
        EXPECT_EQ(path->positionCount(), 9) << "the sun's way is drawn while the day shows";
      }
      if (n == 2) {
        EXPECT_TRUE(root->FindChild("Evening")->FindChild("Star 1")->activeSelf()) << "the first evening star is out";
      }
      // Rows are counted from before: the second clock (n = 1) needs before + 2.
      ASSERT_TRUE(PumpUntil([this, player, before, n] {
        return this->backend->Statistics(player).size() >= before + static_cast<size_t>(n + 1);
      }, 900)) << "each clock is posted";
    }
    this->ExpectFinalSceneAndRows(player, before, kClockLessonId, {1, 1, 1});
  }
};

}  // namespace e2e
