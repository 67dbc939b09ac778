// The alphabet crossword on its own scene: tiles dragged onto the boxes of the grid, wrong and
// empty drops, the end with its one post, and restarts at the end, during the end sequence and
// mid-game.
#include <gtest/gtest.h>

#include "games/scene/crossword/crossword_game_controller.h"
#include "tests/games/scene/scene_game_fixture.h"

namespace scene_test {
namespace {

using core::lesson_stats::LessonStatistic;
using games::scene::crossword::CrosswordGameController;
using games::scene::crossword::LetterObject;

// Each test starts from a signed-in child, an opened scene and a pressed start button, so the grid
// is built and its letters are hidden. The helpers look tiles up by letter, drag them through
// world positions and let time run after every drop; results are then read from the controller's
// boxes and counters. Because a drop plays out over time, the tests check state only after the
// wait inside DropOn.
class Crossword : public SceneGameFixture {
 protected:
  void SetUp() override {
    SceneGameFixture::SetUp();
    SignIn("crossword_kid");
    OpenScene("Alphabet Crossword");
    TapUi(Find("Canvas/Start Panel/Start Button"));
    host.Step();
    game = CrosswordGameController::Instance;
    ASSERT_TRUE(game) << "the start button builds the game";
    Seconds(0.2);
  }
  // The tile of the letter, on whichever line.
  engine::GameObject* TileOf(const std::string& letter) const {
    // The alphabet is split over two lines, so both are searched. A tile already marked for
    // destruction is not returned, which keeps a lookup after a restart from picking up an old
    // one.
    for (const auto& line : {game->line1, game->line2})
      if (engine::GameObject* g = line->FindChild(letter); g && !g->pendingDestroy()) return g;
    ADD_FAILURE() << "no tile " << letter;
    return nullptr;
  }
  void DropOn(const std::string& letter, engine::Vector3 where) {
    engine::GameObject* tile = TileOf(letter);
    // A fatal assertion leaves only this helper; the calling test runs on.
    ASSERT_NE(tile, nullptr);
    // The drag starts from the tile's present position, so a second drop of the same letter relies
    // on the wait below to have it back at rest.
    DragWorld(tile->transform()->position(), where);
    Seconds(0.6);  // the tile glides home
  }
  static engine::Vector3 At(const engine::Ref<LetterObject>& box) { return box->transform()->position(); }
  int Shown() const {
    int n = 0;
    for (const auto& box : game->_lettersToFind) n += box->TextEnabled() ? 1 : 0;
    return n;
  }
  // Every box filled by its own tile.
  void Solve() {
    // A copy of the list, so the loop does not depend on what the controller does to its own while
    // the drops let time run.
    const auto boxes = game->_lettersToFind;
    for (const auto& box : boxes) DropOn(box->Letter(), At(box));
  }

  engine::Ref<CrosswordGameController> game;
};

TEST_F(Crossword, TilesDroppedOnTheirBoxesCompleteTheGridOnce) {
  // With Ё the Russian alphabet has 33 letters: А to П are the 17 of the first line, Р to Я the 16
  // of the second.
  ASSERT_EQ(game->TileCount(), 33u);
  EXPECT_EQ(game->line1->childCount(), 17u);
  EXPECT_EQ(game->line2->childCount(), 16u);
  EXPECT_NE(game->line1->FindChild("П"), nullptr);
  EXPECT_NE(game->line2->FindChild("Р"), nullptr);
  ASSERT_EQ(game->_lettersToFind.size(), 8u);
  EXPECT_EQ(Shown(), 0) << "every box hides its letter";
  EXPECT_TRUE(LessonStatistic::HasStart);

  // Boxes authored in small letters take the capital tile.
  engine::Ref<LetterObject> yo, a, firstK;
  std::vector<engine::Ref<LetterObject>> ks;
  for (const auto& box : game->_lettersToFind) {
    if (box->Letter() == "Ё") yo = box;
    if (box->Letter() == "А") a = box;
    if (box->Letter() == "К") ks.push_back(box);
  }
  ASSERT_TRUE(yo && a);
  ASSERT_EQ(ks.size(), 2u) << "two boxes of К";

  DropOn("Б", At(ks[0]));
  EXPECT_EQ(Shown(), 0) << "another letter does nothing";
  DropOn("К", engine::Vector3(-7, 2.5f, 0));
  EXPECT_EQ(Shown(), 0) << "empty space does nothing";
  DropOn("Ё", At(yo));
  EXPECT_TRUE(yo->TextEnabled());
  // Ё made the count 1 and the first К makes it 2; the repeated drop on the same box must not make
  // it 3.
  DropOn("К", At(ks[0]));
  DropOn("К", At(ks[0]));
  EXPECT_EQ(game->lettersFound, 2) << "a box shown already counts once";
  EXPECT_FALSE(ks[1]->TextEnabled()) << "the other К still waits for its own drop";
  EXPECT_EQ(game->TileCount(), 33u) << "a tile stays a tile after a drop";

  // Solve also drops on the two boxes already shown, so only the other six add to the count: 2 + 6
  // = 8.
  Solve();
  EXPECT_EQ(game->lettersFound, 8);
  EXPECT_TRUE(game->CheckTaskComplete());
  EXPECT_TRUE(game->endSequenceRunning());
  auto rows = Rows(1);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].score, 1) << "one right answer for the whole grid";
  EXPECT_TRUE(rows[0].isRight);

  Seconds(3.5);
  EXPECT_FALSE(game->endSequenceRunning());
  EXPECT_EQ(game->TileCount(), 0u) << "the tiles are gone at the end";
  EXPECT_NEAR(game->EndGameUI->transform()->localScale().x, 1, 1e-3);

  game->Restart();
  host.Step();
  EXPECT_EQ(game->TileCount(), 33u);
  EXPECT_EQ(Shown(), 0);
  EXPECT_EQ(game->lettersFound, 0);
  EXPECT_EQ(game->_lettersToFind.size(), 8u);
  EXPECT_EQ(game->EndGameUI->transform()->localScale().x, 0);
  EXPECT_TRUE(LessonStatistic::HasStart);
  EXPECT_EQ(LessonStatistic::Score, 0);
  Solve();
  // The rows add up over the rounds: one from the first grid and one from this.
  EXPECT_EQ(Rows(2).size(), 2u) << "the second round posts again";
}

TEST_F(Crossword, RestartDuringTheEndWaitsAndMidGameReplacesTheTiles) {
  // The tiles of SetUp are still there, so a restart that left them in place would show 66.
  game->Restart();
  host.Step();
  EXPECT_EQ(game->TileCount(), 33u) << "a restart mid-game replaces the tiles, never doubles them";

  Solve();
  ASSERT_TRUE(game->endSequenceRunning());
  game->Restart();
  // While the end sequence runs, the restart is only noted as pending.
  EXPECT_TRUE(game->restartPending());
  Seconds(3.5);
  EXPECT_FALSE(game->endSequenceRunning());
  host.Step();
  // The end sequence alone leaves 0 tiles, so 33 shows that the pending restart was carried out
  // after the clearing.
  EXPECT_EQ(game->TileCount(), 33u) << "the tiles of the restart survive the end sequence";
  EXPECT_EQ(Shown(), 0);
  EXPECT_EQ(game->EndGameUI->transform()->localScale().x, 0);
  EXPECT_EQ(game->LettersParent->transform()->localScale().x, 1);
}

}  // namespace
}  // namespace scene_test
