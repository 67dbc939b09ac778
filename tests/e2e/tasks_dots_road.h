#pragma once
// Connect the dots, shape fitting and the calendar played from the launcher: each lesson opens
// from its category, starts from its intro, is played with scripted taps and drags to its final
// scene, with its statistics in the local backend. Written once for the headless and the desktop host.
#include <algorithm>
#include <string>
#include <vector>

#include "games/tasks/calendar/calendar_holder.h"
#include "games/tasks/dots/points_point.h"
#include "games/tasks/dots/task_points.h"
#include "games/tasks/maze/maze_game_manager.h"
#include "games/tasks/tangram/task_tangram.h"
#include "tests/e2e/task_games_road.h"

namespace e2e {

inline constexpr int kDotsLessonId = 621;
inline constexpr int kTangramLessonId = 622;
inline constexpr int kCalendarLessonId = 623;
inline constexpr int kMazeLessonId = 624;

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

  // Drags the piece's centre to the world point and lets it settle.
  void DragPiece(games::tasks::tangram::TangramPiece* piece, engine::Vector3 to) {
    this->Drag(kl::test::ScreenPointOfWorld(piece->gameObject()), kl::test::ScreenPointOf(to));
    Frames(45);
  }

  // Shape fitting: a wrong drop first (a shape let go between the mats, the extra shape put on a
  // shadow), each springing home; then every shape with a shadow goes onto it.
  void PlayTangramLesson(int player) {
    using games::tasks::tangram::TangramPiece;
    using games::tasks::tangram::TaskTangram;
    const size_t before = this->backend->Statistics(player).size();
    auto* task = this->template StartTaskLesson<TaskTangram>(kLogicCategoryId, kTangramLessonId, "Tangram Lesson");
    ASSERT_NE(task, nullptr);
    engine::Ref<TaskTangram> live(task);
    for (int n = 0; n < 2; ++n) {
      SCOPED_TRACE("level " + std::to_string(n + 1));
      ASSERT_TRUE(PumpUntil([&live, n] { return live && live->_activeLevelId == n && !live->_forCheck.empty(); }, 900));
      Frames(30);
      if (n == 0) Page("level_1");
      const auto pieces = live->_forCheck;
      std::vector<engine::Ref<TangramPiece>> fitting, extra;
      for (const auto& p : pieces) (p->requiredField ? fitting : extra).push_back(p);
      ASSERT_GE(fitting.size(), 2u);
      TangramPiece* wrong = n == 0 || extra.empty() ? fitting[0].get() : extra[0].get();
      const engine::Vector3 home = wrong->home();
      DragPiece(wrong, n == 0 ? engine::Vector3(0, -1, 0) : fitting[0]->requiredField->transform()->position());
      EXPECT_FALSE(wrong->IsPaired) << wrong->name();
      EXPECT_NEAR(wrong->transform()->position().x, home.x, 0.01f) << "springs back home";
      for (size_t i = 0; i < fitting.size(); ++i) {
        DragPiece(fitting[i].get(), fitting[i]->requiredField->transform()->position());
        EXPECT_TRUE(fitting[i]->IsPaired) << fitting[i]->name();
        if (i == 0) Page("level_" + std::to_string(n + 1) + "_first_piece");
      }
      Frames(30);
      Page("level_" + std::to_string(n + 1) + "_done");
    }
    this->ExpectFinalSceneAndRows(player, before, kTangramLessonId, {2});
  }

  // The calendar: in each month the day cards under the sheet are carried to their empty places.
  void PlayCalendarLesson(int player) {
    using games::tasks::tangram::TangramPiece;
    using games::tasks::tangram::TaskTangram;
    const size_t before = this->backend->Statistics(player).size();
    auto* task = this->template StartTaskLesson<TaskTangram>(kMathCategoryId, kCalendarLessonId, "Calendar Lesson");
    ASSERT_NE(task, nullptr);
    engine::Ref<TaskTangram> live(task);
    for (int n = 0; n < 2; ++n) {
      SCOPED_TRACE("month " + std::to_string(n + 1));
      ASSERT_TRUE(PumpUntil([&live, n] { return live && live->_activeLevelId == n && live->ActiveLevel(); }, 900));
      Frames(30);
      auto* sheet = live->ActiveLevel()->gameObject()->template GetComponentInChildren<CalendarHolder>();
      ASSERT_NE(sheet, nullptr);
      std::vector<engine::Ref<TangramPiece>> cards;
      for (TangramPiece* p : sheet->gameObject()->template GetComponentsInChildren<TangramPiece>())
        if (p->enabled()) cards.emplace_back(p);
      ASSERT_EQ(cards.size(), sheet->Dates.size());
      Page("month_" + std::to_string(n + 1));
      for (size_t i = 0; i < cards.size(); ++i) {
        DragPiece(cards[i].get(), cards[i]->requiredField->transform()->position());
        EXPECT_TRUE(cards[i]->IsPaired) << "card " << i;
        if (i == 0) Page("month_" + std::to_string(n + 1) + "_first_day_back");
      }
      Frames(30);
      Page("month_" + std::to_string(n + 1) + "_done");
    }
    this->ExpectFinalSceneAndRows(player, before, kCalendarLessonId, {2});
  }

  // The path maze: the bee's own flower first (nothing), then the way along the coins to the gate.
  void PlayMazeLesson(int player) {
    using games::tasks::maze::MazeGameManager;
    const size_t before = this->backend->Statistics(player).size();
    auto* task = this->template StartTaskLesson<MazeGameManager>(kLogicCategoryId, kMazeLessonId, "Maze Lesson");
    ASSERT_NE(task, nullptr);
    engine::Ref<MazeGameManager> live(task);
    ASSERT_TRUE(PumpUntil([&live] { return live && !live->inTask; }, 600));
    Frames(30);
    Page("maze_start");
    const engine::Vector3 start = live->bee->position();
    this->TapWorld(live->currentCell->gameObject());
    Frames(10);
    EXPECT_EQ(live->bee->position(), start) << "the bee's own flower";
    const std::pair<int, int> route[] = {{0, 4}, {2, 4}, {2, 1}, {4, 1}, {4, 5}, {4, 6}};
    for (size_t i = 0; i < std::size(route); ++i) {
      SCOPED_TRACE("flower " + std::to_string(i + 1));
      ASSERT_TRUE(live);
      auto* cell = live->CellAt(route[i].first, route[i].second);
      ASSERT_NE(cell, nullptr);
      ASSERT_TRUE(PumpUntil([&live, cell] { return !live || (!live->inTask && cell->canMove); }, 600)) << "not revealed";
      this->TapWorld(cell->gameObject());
      if (i + 1 == std::size(route)) break;
      ASSERT_TRUE(PumpUntil([&live, cell] { return !live || (live->currentCell.get() == cell && !live->inTask); }, 600));
      EXPECT_EQ(live->coinCounter, static_cast<int>(i + 1));
      if (i == 1) {
        Frames(20);
        Page("two_coins");
      }
      if (i == 4) {
        Frames(60);
        Page("gate_open");
      }
    }
    this->ExpectFinalSceneAndRows(player, before, kMazeLessonId, {1});
  }
};

}  // namespace e2e
