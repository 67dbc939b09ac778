// A returning player plays the Puzzles category's scene games from the launcher, headless and in
// a hidden desktop window whose pages are kept as pictures.
#include "tests/e2e/desktop_road.h"
#include "tests/e2e/scene_games_road.h"

namespace e2e {
namespace {

using SceneGames = SceneGamesRoad<RoadFixture>;
using DesktopSceneGames = SceneGamesRoad<DesktopRoad>;

TEST_F(SceneGames, CardMemoryAndTheWheelPlayedToTheirEnds) {
  const int player = this->ReturningPlayerToTheLauncher("scene_kid");
  ASSERT_GT(player, 0);
  PlayCardMemoryLesson(player);
  PlaySpinningWheelLesson(player);
  PlaySudokuLesson(player);
  PlayPictureMatchLesson(player);
  PlayRiddlesLesson(player);
}

TEST_F(DesktopSceneGames, CardMemoryAndTheWheelWithPictures) {
  const int player = this->ReturningPlayerToTheLauncher("desktop_scene_kid");
  ASSERT_GT(player, 0);
  PlayCardMemoryLesson(player);
  PlaySpinningWheelLesson(player);
  PlaySudokuLesson(player);
  PlayPictureMatchLesson(player);
  PlayRiddlesLesson(player);
}

TEST_F(SceneGames, MoreSceneGamesPlayedToTheirEnds) {
  const int player = this->ReturningPlayerToTheLauncher("scene_kid_2");
  ASSERT_GT(player, 0);
  PlayColourMixingLesson(player);
  PlayJigsawLesson(player);
  PlayShapesLesson(player);
  PlaySequenceMovesLesson(player);
  PlayZooLesson(player);
}

TEST_F(DesktopSceneGames, MoreSceneGamesWithPictures) {
  const int player = this->ReturningPlayerToTheLauncher("desktop_scene_kid_2");
  ASSERT_GT(player, 0);
  PlayColourMixingLesson(player);
  PlayJigsawLesson(player);
  PlayShapesLesson(player);
  PlaySequenceMovesLesson(player);
  PlayZooLesson(player);
}

}  // namespace
}  // namespace e2e
