// The first start of the app on a new device, up to a lesson and back to the launcher.
#include "app/launcher/launcher_back_button_v2.h"
#include "tests/e2e/road_fixture.h"

namespace e2e {
namespace {

using core::lesson_stats::LessonStatistic;

TEST_F(RoadFixture, FirstStartToALessonAndBack) {
  const int player = FirstStartToTheLauncher();
  ASSERT_GT(player, 0);
  // The ids are compared as a sequence, so a changed order of the tiles fails as well as a missing
  // one.
  EXPECT_EQ(ShownCategoryIds(), (std::vector<int>{1, 2, 31, 51, 32, 60})) << "class 1 for a player without TAS-IX";

  OpenMathLesson(kSampleStagesId, kBootstrap);
  EXPECT_EQ(core::shell::MiniGameRequester::RequestedMiniGamePath, "MiniGames/Sample Stages");
  CheckShellAndPressIntro();

  ASSERT_TRUE(WaitForStage(0));
  // A precondition for the score check below: winning a stage without a score point would leave
  // Score short of 1.
  ASSERT_TRUE(Controller()->miniGameStages()[0]->hasScorePoint) << "the first stage is the scored tap";
  Page("08_stage");
  WinTapStage();
  ASSERT_TRUE(PumpUntil([] { return LessonStatistic::Score == 1; }, 60));
  // With the score already counted in the app and no row at the backend, the row found later can
  // be put down to the exit.
  EXPECT_TRUE(backend->Statistics(player).empty()) << "nothing is sent before the run ends or the exit";

  ExitToTheLauncher();
  const auto rows = RowsOnceThere(player, 1);
  ASSERT_EQ(rows.size(), 1u) << "the exit posts the unsent run once";
  EXPECT_EQ(rows[0].playerId, player);
  EXPECT_EQ(rows[0].exerciseId, kSampleStagesId);
  EXPECT_EQ(rows[0].score, 1);
  // Clearing is waited for, as it may come some frames after the row is stored.
  EXPECT_TRUE(PumpUntil([] { return LessonStatistic::Score == 0; }, 60)) << "the sent run is cleared";
  ExpectMathReopened();
  Page("09_after_exit");

  // Back from the category: the class it was chosen in.
  Tap(app::launcher::LauncherBackButtonV2::Instance()->gameObject());
  EXPECT_EQ(Launcher()->currentViewState, app::launcher::ViewState::CategoryList);
  // The same six ids as before the lesson show that the chosen class survived the trip.
  EXPECT_EQ(ShownCategoryIds(), (std::vector<int>{1, 2, 31, 51, 32, 60}));
}

TEST_F(RoadFixture, TheLauncherHeaderItsWindowsAndSigningOutAndIn) { HeaderRoad(); }

}  // namespace
}  // namespace e2e
