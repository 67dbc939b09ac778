// The first-start road in a hidden desktop window: the same taps through the input feed, frames
// drawn by the OpenGL renderer, and a picture of every page kept under the build tree.
#include "engine/events/pointer_raycast.h"
#include "engine/ui/scroll_rect.h"
#include "tests/e2e/blocks_road.h"
#include "tests/e2e/desktop_road.h"
#include "tests/e2e/road_fixture.h"
#include "tests/e2e/settings_profile_road.h"
#include "tests/e2e/task_games_road.h"

// Mesa's GL driver keeps allocations until process exit; they are not ours to free.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace e2e {
namespace {

// Only two of the nine pictures expected are asked for here; the others come from Page calls
// inside the inherited steps, which reach the window because DesktopRoad overrides Page.
TEST_F(DesktopRoad, FirstStartToALessonAndBackWithAPictureOfEveryPage) {
  const int player = FirstStartToTheLauncher();
  // An ASSERT inside a called helper returns from that helper alone, so the returned id is what
  // stops the test when no player was made.
  ASSERT_GT(player, 0);
  OpenMathLesson(kSampleStagesId, kBootstrap);
  CheckShellAndPressIntro();
  ASSERT_TRUE(WaitForStage(0));
  Page("stage");
  WinTapStage();
  ExitToTheLauncher();
  const auto rows = RowsOnceThere(player, 1);
  // The count is asserted before rows[0] is read, so a run that never arrived ends the test
  // instead of indexing an empty list.
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].exerciseId, kSampleStagesId);
  EXPECT_EQ(rows[0].score, 1);
  ExpectMathReopened();
  Page("after_exit");
  ExpectDistinctPictures(9);
}

TEST_F(DesktopRoad, BothSampleLessonsPlayedToTheirEndsWithPictures) {
  const int player = ReturningPlayerToTheLauncher("desktop_kid");
  ASSERT_GT(player, 0);
  Page("launcher");
  PlayStageSampleToItsEnd(player);
  PlayTaskSampleToItsEnd(player);
  // One row per lesson: the stage sample and the task sample each leave exactly one for this
  // player.
  EXPECT_EQ(backend->Statistics(player).size(), 2u);
  ExpectDistinctPictures(12);
}

// The lesson list is longer than its view: dragged up to its end, the last tile shows whole,
// the first is clipped away and takes no tap, and a tap on the last opens its lesson.
TEST_F(DesktopRoad, LessonListScrolledToItsLastTileWhichOpensItsLesson) {
  const int player = ReturningPlayerToTheLauncher("desktop_scroll_kid");
  ASSERT_GT(player, 0);
  Tap(engine::GameObject::Find("Launcher Canvas/Launcher/Main Screen/Up Menu/Grade 1"));
  Tap(CategoryTile(kMathCategoryId));
  Frames(2);
  Page("list_top");
  engine::GameObject* content = Launcher()->lessonContent.get();
  ASSERT_NE(content, nullptr);
  ASSERT_FALSE(content->children().empty());
  // A Ref turns empty when its object is destroyed, so the two tiles can be held across the many
  // frames that the drags take.
  engine::Ref<engine::GameObject> first(content->children().front().get());
  engine::Ref<engine::GameObject> last(content->children().back().get());
  auto* lastView = last->GetComponent<app::launcher::LessonView>();
  ASSERT_TRUE(lastView && lastView->lessonData);
  // The id is copied before the tap, because the tap leads to another scene and the check after it
  // should not depend on the tile still being there.
  const int lastId = lastView->lessonData->lessonId;
  auto* scroll = Launcher()->lessonScrollView->GetComponent<engine::ScrollRect>();
  ASSERT_NE(scroll, nullptr);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-3) << "the list opens at its top";

  // Long drags from near the view's bottom to near its top, until the list stops moving.
  auto* viewRect = dynamic_cast<engine::RectTransform*>(Launcher()->lessonScrollView->transform());
  engine::Vector3 c[4];
  viewRect->GetWorldCorners(c);
  // Corners 0 and 2 are opposite, and min and max make the result independent of which one is
  // lower. With corners (200, 100) and (1000, 700), x is 600 and each drag runs from y 140 to y
  // 660, staying 40 inside both edges.
  const float x = (c[0].x + c[2].x) / 2, bottom = std::min(c[0].y, c[2].y), top = std::max(c[0].y, c[2].y);
  // The position runs from 1 at the top to 0 at the end. The loop stops as soon as the end is
  // reached, and the limit of six drags keeps a list that does not move from looping for ever; the
  // check below then reports it.
  for (int i = 0; i < 6 && scroll->verticalNormalizedPosition() > 1e-3f; ++i)
    Drag({x, bottom + 40}, {x, top - 40}, 12);
  Frames(2);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-3) << "the drags never reached the list's end";
  Page("list_end");
  // The drags start and finish inside the list, over its tiles, so a release must not be taken for
  // a tap on whatever lies under it.
  EXPECT_EQ(Launcher()->currentViewState, app::launcher::ViewState::LessonList) << "a drag opened a lesson";
  // The ray goes through the centre of the first tile's rectangle, which still has a position
  // although it is scrolled out of the view.
  const engine::PointerHit hit = engine::PointerRaycast::Raycast(kl::test::ScreenPointOfRect(first.get()));
  bool onFirst = false;
  // The hit may be a child of the tile, such as its picture or label, so the parents are walked up
  // to the root. Hitting nothing leaves onFirst false, which is a pass.
  for (engine::GameObject* g = hit.object; g; g = g->parent()) onFirst = onFirst || g == first.get();
  EXPECT_FALSE(onFirst) << "the first tile, clipped away, takes a tap";

  Tap(last.get());
  // Checked before waiting for the scene, so the tap itself must have set the lesson id.
  EXPECT_EQ(core::lesson_stats::LessonStatistic::CurrentLessonId, lastId);
  ASSERT_TRUE(WaitForScene(kBootstrap)) << "the last tile's lesson did not open";
  Frames(2);
  Page("last_lesson");
  ExitToTheLauncher();
  // Using the number of pages taken, rather than a fixed one, keeps the check right when a step
  // gains or loses a picture.
  ExpectDistinctPictures(window.pages.size());
}

TEST_F(DesktopRoad, BlockProgrammingLessonWithPicturesOfBuiltProgramsMidRun) {
  const int player = ReturningPlayerToTheLauncher("desktop_blocks_kid");
  ASSERT_GT(player, 0);
  // BlocksRoad is not a base class here: it is given this fixture and plays through it, so its
  // pages land in this window.
  BlocksRoad(*this).PlayToItsEnd(player);
  ExpectDistinctPictures(window.pages.size());
}

TEST_F(DesktopRoad, MediaLibraryWithPicturesOfTheListPageAndAPlayingFilm) {
  UseTheShippedCatalogue();
  ASSERT_GT(ReturningPlayerToTheLauncher("media-desk"), 0);
  MediaRoad();
  // The playing film's page shows the film itself: its sea, sky or meadow fills the middle.
  for (const auto& file : window.pages) {
    // Pages are told apart by file name, so the brightness check applies just to names containing
    // "film_playing".
    if (file.filename().string().find("film_playing") == std::string::npos) continue;
    std::optional<engine::Bitmap> shot = DesktopPictures::Decode(file);
    ASSERT_TRUE(shot);
    const auto& p = shot->Pixels();
    // The sampled pixel is halfway down and a quarter of the way across, at four bytes a pixel.
    // For a 1280 by 720 picture that is (360 * 1280 + 320) * 4 = 1844480.
    const size_t mid = (size_t(shot->Height() / 2) * size_t(shot->Width()) + size_t(shot->Width() / 4)) * 4;
    // The three colour bytes are summed, out of 765 at most: 60 + 60 + 40 passes, while 50 + 50 +
    // 50 is exactly 150 and fails.
    EXPECT_GT(int(p[mid]) + int(p[mid + 1]) + int(p[mid + 2]), 150) << file << ": the middle is dark, no picture";
  }
  ExpectDistinctPictures(window.pages.size());
}

TEST_F(DesktopRoad, QuestionListAndGameQueuePlayedToTheirEndsWithPictures) {
  const int player = ReturningPlayerToTheLauncher("desktop_quiz_kid");
  ASSERT_GT(player, 0);
  Page("launcher");
  PlayQuestionListToItsEnd(player);
  PlayGameQueueToItsEnd(player);
  EXPECT_EQ(backend->Statistics(player).size(), 2u);
  ExpectDistinctPictures(13);
}

TEST_F(DesktopRoad, TheLauncherHeaderItsWindowsAndSigningOutAndInWithPictures) {
  // The same steps run headless on RoadFixture; here the overridden Frame and Page add the drawing
  // and the pictures.
  HeaderRoad();
  ExpectDistinctPictures(12);
}

using DesktopSettingsProfile = SettingsProfileRoad<DesktopRoad>;

TEST_F(DesktopSettingsProfile, SettingsTutorialProfileParentsPhoneAndLeaderboardWithPictures) {
  const int player = ReturningPlayerToTheLauncher("desktop_malika");
  ASSERT_GT(player, 0);
  Page("launcher");
  WalkSettingsProfileAndLeaderboard(player);
  ExpectDistinctPictures(13);
}

}  // namespace
}  // namespace e2e

namespace e2e {
namespace {

using DesktopTaskGames = TaskGamesRoad<DesktopRoad>;

TEST_F(DesktopTaskGames, TaskGameLessonsPlayedToTheirFinalScenesWithPictures) {
  const int player = this->ReturningPlayerToTheLauncher("desktop_tasks_kid");
  ASSERT_GT(player, 0);
  // The collect lesson is opened in a step of its own, which has to come before the one that plays
  // it.
  OpenCollectLessonInEnglish();
  PlayCollectLesson(player);
  PlayArrangeLesson(player);
  PlaySwitchLesson(player);
}

// A second player and a fresh fixture keep these three lessons independent of the other task
// games.
TEST_F(DesktopTaskGames, MoreTaskGameLessonsPlayedToTheirFinalScenesWithPictures) {
  const int player = this->ReturningPlayerToTheLauncher("desktop_tasks_kid2");
  ASSERT_GT(player, 0);
  PlayPairLesson(player);
  PlayConfuseLesson(player);
  PlaySelectLesson(player);
}

}  // namespace
}  // namespace e2e

#include "tests/e2e/clock_road.h"

namespace e2e {
namespace {

using DesktopClock = ClockRoad<DesktopRoad>;

// ClockRoad takes the fixture as its base, so the steps it holds draw and keep pictures through
// DesktopRoad.
TEST_F(DesktopClock, ClockLessonPlayedToItsFinalSceneWithPictures) {
  const int player = this->ReturningPlayerToTheLauncher("desktop_clock_kid");
  ASSERT_GT(player, 0);
  PlayClockLesson(player);
}

}  // namespace
}  // namespace e2e
