#pragma once
// Connect the dots, shape fitting and the calendar played from the launcher: each lesson opens
// from its category, starts from its intro, is played with scripted taps and drags to its final
// scene, with its statistics in the local backend. Written once for the headless and the desktop host.
#include <algorithm>
#include <string>
#include <vector>

#include "games/tasks/dots/points_point.h"
#include "games/tasks/dots/task_points.h"
#include "tests/e2e/task_games_road.h"

namespace e2e {

inline constexpr int kDotsLessonId = 621;

template <class Road>
class TasksDotsRoad : public TaskGamesRoad<Road> {
 protected:
  using Road::Frames;
  using Road::Page;
  using Road::PumpUntil;

  // Connect the dots: a wrong number first, then every dot in order; one post at the end.
  void PlayDotsLesson(int player) {
    using games::tasks::dots::PointsPoint;
    using games::tasks::dots::TaskPoints;
    const size_t before = this->backend->Statistics(player).size();
    auto* task = this->template StartTaskLesson<TaskPoints>(kMathCategoryId, kDotsLessonId, "Dots Lesson");
    ASSERT_NE(task, nullptr);
    engine::Ref<TaskPoints> live(task);
    std::vector<engine::Ref<PointsPoint>> dots;
    for (PointsPoint* d : task->gameObject()->template GetComponentsInChildren<PointsPoint>()) dots.emplace_back(d);
    std::sort(dots.begin(), dots.end(), [](const auto& a, const auto& b) { return a->Number < b->Number; });
    ASSERT_EQ(static_cast<int>(dots.size()), task->_drawPointsMax);
    ASSERT_GE(dots.size(), 3u);
    Frames(110);  // every dot has popped up
    Page("dots_shown");
    this->TapWorld(dots[2]->gameObject());
    Frames(5);
    EXPECT_EQ(live->ActiveNumber, 0) << "a dot out of turn draws nothing";
    for (size_t i = 0; i < dots.size(); ++i) {
      this->TapWorld(dots[i]->gameObject());
      Frames(12);
      ASSERT_TRUE(live);
      EXPECT_EQ(live->ActiveNumber, static_cast<int>(i + 1));
      if (i + 1 == dots.size() / 2) {
        Frames(30);
        Page("half_joined");
      }
    }
    EXPECT_TRUE(live->CheckTaskComplete());
    Frames(80);
    Page("picture_shown");
    this->ExpectFinalSceneAndRows(player, before, kDotsLessonId, {1});
  }
};

}  // namespace e2e
