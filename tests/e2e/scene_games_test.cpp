// A returning player plays the Puzzles category's scene games from the launcher, headless and in
// a hidden desktop window whose pages are kept as pictures.
#include <string>
#include <string_view>

#include "tests/e2e/desktop_road.h"
#include "tests/e2e/scene_games_road.h"

namespace e2e {
namespace {

using SceneGames = SceneGamesRoad<RoadFixture>;
// One game a test on the desktop: five games with pictures in one test came near the time limit
// under the sanitizers.
class DesktopSceneGame : public SceneGamesRoad<DesktopRoad>, public ::testing::WithParamInterface<const char*> {
 protected:
  void Play(std::string_view game, int player) {
    if (game == "CardMemory") PlayCardMemoryLesson(player);
    else if (game == "SpinningWheel") PlaySpinningWheelLesson(player);
    else if (game == "Sudoku") PlaySudokuLesson(player);
    else if (game == "PictureMatch") PlayPictureMatchLesson(player);
    else if (game == "Riddles") PlayRiddlesLesson(player);
    else if (game == "ColourMixing") PlayColourMixingLesson(player);
    else if (game == "Jigsaw") PlayJigsawLesson(player);
    else if (game == "Shapes") PlayShapesLesson(player);
    else if (game == "SequenceMoves") PlaySequenceMovesLesson(player);
    else if (game == "Zoo") PlayZooLesson(player);
    else FAIL() << "no scene game " << game;
  }
};

TEST_F(SceneGames, CardMemoryAndTheWheelPlayedToTheirEnds) {
  const int player = this->ReturningPlayerToTheLauncher("scene_kid");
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

TEST_P(DesktopSceneGame, PlayedWithPictures) {
  const int player = this->ReturningPlayerToTheLauncher("desktop_scene_kid");
  ASSERT_GT(player, 0);
  Play(GetParam(), player);
}

INSTANTIATE_TEST_SUITE_P(Puzzles, DesktopSceneGame,
                         ::testing::Values("CardMemory", "SpinningWheel", "Sudoku", "PictureMatch", "Riddles",
                                           "ColourMixing", "Jigsaw", "Shapes", "SequenceMoves", "Zoo"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace e2e
