// The picture puzzle: the sample lesson put together by drags, releases that join nothing, the
// snap tolerance, one release joining two groups, the topmost piece picked, and a puzzle of one
// piece or without the whole picture.
#include <cmath>

#include "engine/input/input_feed.h"
#include "engine/time/time.h"
#include "engine/render/sprite_renderer.h"
#include "games/question/puzzle/puzzle.h"
#include "puzzle_moves.h"
#include "question_fixture.h"

namespace question_test {
namespace {

namespace pz = games::question::puzzle;

// A puzzle of `rows` x `columns` cut from the cat's pieces (any picture does for the joins).
Question PuzzleQuestion(int rows, int columns, bool whole = true) {
  Question q;
  q.questionType = QuestionType::Puzzle;
  q.hasAnswer = true;
  q.questionText = "Собери";
  q.puzzle._lines = rows;
  q.puzzle._columns = columns;
  q.puzzle.shuffleCenter = {0, 1};
  q.puzzle.shuffleArea = {10, 4};
  q.puzzle.shuffleTimes = 2;
  // Left unset, the question has no finished picture, and the game is then expected to make no
  // completePuzzlePictureObject.
  if (whole) q.puzzle.completePuzzlePicture = engine::Resources::Load<engine::Sprite>("Question/Art/PuzzleCat");
  for (int r = 0; r < rows; ++r) {
    q.puzzle.puzzleCells.emplace_back();
    for (int c = 0; c < columns; ++c) {
      pz::Cell cell;
      // Ids run row by row from the top left. In a 2 x 3 puzzle piece 1 is to the right of piece
      // 0, piece 3 is right below it and piece 4 is diagonal to it.
      cell.CellId = r * columns + c;
      // There are four pictures to share out, so in a puzzle of six, pieces 4 and 5 look like 0
      // and 1.
      cell.CellSprite = engine::Resources::Load<engine::Sprite>("Question/Art/PuzzleCatPiece" + std::to_string((r * columns + c) % 4));
      q.puzzle.puzzleCells.back().push_back(cell);
    }
  }
  return q;
}

// Pieces are let go in two ways here. DragPiece sends pointer input and so covers picking and
// dragging too; ReleaseAt places the piece and starts the join directly, which gives exact offsets
// for the tolerance cases.
class PuzzleFixture : public QuestionFixture {
 protected:
  pz::Puzzle& Game(GameConstructor* lesson) { return lesson->GetCurrentQuestion()->puzzle; }
  // The game hands its pieces out as const, while the tests pass them to ConnectCell through plain
  // pointers. The id serves as the index, so it must be below rows x columns.
  static pz::Cell& Piece(pz::Puzzle& game, int id) { return const_cast<pz::Cell&>(game.pieces()[static_cast<size_t>(id)]); }
  static engine::Vector3 At(const pz::Cell& c) { return c.CellTransform->position(); }
  // Where piece `id` stands in the assembled picture.
  static engine::Vector3 Home(pz::Puzzle& game, int id) {
    // The stored positions are relative to the parent of the pieces, so the parent's own position
    // is added to get a place in the world.
    return game.piecesParent->transform()->position() + game.puzzlesOriginalCorrectPositions[static_cast<size_t>(id)];
  }
  static engine::Vector3 GrabPoint(pz::Puzzle& game, const pz::Cell& cell) {
    // A press where a higher piece lies would pick that piece instead. When no free point is left,
    // the failure is recorded and the centre is used, so the test runs on.
    if (auto p = kl::test::PuzzleMoves::FreePoint(game, cell)) return *p;
    ADD_FAILURE() << "piece " << cell.CellId << " is covered all over";
    return At(cell);
  }
  // Drags piece `id` by the pointer so that it ends at `to`, then waits for the join to end.
  void DragPiece(pz::Puzzle& game, int id, engine::Vector3 to) {
    const pz::Cell& cell = Piece(game, id);
    const engine::Vector3 grab = GrabPoint(game, cell);
    // The pointer travels as far as the centre must, which keeps the grab offset. With the centre
    // at (0, 0), a grab at (0.3, 0) and a target of (2, 1), the pointer ends at (2.3, 1).
    const engine::Vector3 d = to - At(cell);
    kl::test::DragAt(host, kl::test::ScreenPointOf(grab), kl::test::ScreenPointOf(grab + d));
    EXPECT_EQ(cell.CellInMove, 0);
    // A join that leaves the puzzle unsolved sets canMove again, but a solved one keeps it false.
    // Waiting for canMove alone would time out on the last piece.
    ASSERT_TRUE(Pump([&game] { return game.canMove || game.CheckAnswer(); }, 120)) << "the join never ended";
  }
  // Puts piece `id` (its group alone with it) at `to` and lets it go there.
  void ReleaseAt(GameConstructor* lesson, int id, engine::Vector3 to) {
    pz::Puzzle& game = Game(lesson);
    pz::Cell* cell = &Piece(game, id);
    // Moves this one piece only. If it were already joined, the rest of its group would stay
    // behind and the release would start from a broken layout.
    cell->CellTransform->setPosition(to);
    // The join takes several frames: Run only starts it, and the pumping below carries it to its
    // end.
    lesson->Run([&game, cell] { return game.ConnectCell(cell); });
    ASSERT_TRUE(Pump([&game] { return game.canMove || game.CheckAnswer(); }, 120));
    host.StepSeconds(0.2);
  }
  void PlayUntilPlaying(GameConstructor* lesson) {
    ASSERT_TRUE(WaitForQuestion(lesson, 1));
    pz::Puzzle* game = &Game(lesson);
    // Placing pieces any earlier would be undone by the scattering, which is over, but for its
    // last moves, when canMove turns true.
    ASSERT_TRUE(Pump([game] { return game->canMove; }, 900)) << "the pieces were never scattered";
    host.StepSeconds(0.2);  // the last scatter moves end
  }
};

TEST_F(PuzzleFixture, ThePuzzleLessonIsPutTogetherByDragsAndPostsItsPoints) {
  GameConstructor* lesson = OpenScene("Question Puzzle Lesson");
  ASSERT_NE(lesson, nullptr);
  for (int k = 1; k <= 2; ++k) {
    SCOPED_TRACE("question " + std::to_string(k));
    ASSERT_TRUE(WaitForQuestion(lesson, k));
    pz::Puzzle& game = Game(lesson);
    // Has to be read before any pumping, while the pieces are still shown and not yet scattered.
    ASSERT_FALSE(game.canMove) << "the pieces are shown whole first";
    ASSERT_TRUE(Pump([&game] { return game.canMove; }, 900));
    const int n = game._lines * game._columns;
    ASSERT_EQ(static_cast<int>(game._connectedCells.size()), n) << "scattered apart";
    EXPECT_FALSE(next->interactable());
    // A release far from every neighbour joins nothing and gives control back.
    DragPiece(game, 0, {-6, -3, 0});
    EXPECT_EQ(static_cast<int>(game._connectedCells.size()), n);
    // Laid apart, then each piece taken to its place; the groups never grow in number.
    for (int step = 0; step < 3 * n && !game.CheckAnswer(); ++step) {
      // Planned anew for each drag, because a join can shift whole groups and change which piece
      // lies on top.
      const auto move = kl::test::PuzzleMoves::Next(game);
      ASSERT_TRUE(move) << "no piece can be pressed";
      const size_t groups = game._connectedCells.size();
      kl::test::DragAt(host, kl::test::ScreenPointOf(move->grab), kl::test::ScreenPointOf(move->to));
      ASSERT_TRUE(Pump([&game] { return game.canMove || game.CheckAnswer(); }, 120)) << "the join never ended";
      EXPECT_LE(game._connectedCells.size(), groups) << "piece " << move->piece;
    }
    ASSERT_TRUE(game.CheckAnswer());
    EXPECT_FALSE(game.canMove) << "a solved puzzle takes no more drags";
    // The answer counts as right as soon as the last pieces join, but Next comes on later, after
    // the glide home. Reading the positions before that could catch pieces on their way.
    ASSERT_TRUE(Pump([this] { return next->interactable(); }, 300)) << "the Next button never turned on";
    for (int id = 0; id < n; ++id) {
      const engine::Vector3 d = At(Piece(game, id)) - Home(game, id);
      EXPECT_LT(std::abs(d.x) + std::abs(d.y), 1e-3) << "piece " << id << " glided home";
    }
    ASSERT_TRUE(game.completePuzzlePictureObject);
    EXPECT_TRUE(game.completePuzzlePictureObject->activeSelf());
    PressNext();
  }
  ASSERT_TRUE(WaitForFinalScene(lesson));
  auto rows = Rows(1);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].score, 2);
}

TEST_F(PuzzleFixture, OnlyATrueNeighbourWithinTheToleranceJoins) {
  // Offsets of 0.2 on both axes join while 0.23 on one does not, so the limit lies between them
  // and applies to each axis by itself: the diagonal distance of the first is about 0.28. In the
  // last case piece 2, moved one width left of its home, lands exactly where piece 1 belongs, so
  // the place fits but the piece does not.
  struct Case {
    const char* name;
    int piece;             // released near piece 0, which lies at its home
    float shift;           // in piece widths, from the released piece's home
    engine::Vector2 off;   // and then by this much
    bool joins;
  } cases[] = {{"right neighbour in place", 1, 0, {0, 0}, true},
               {"within the tolerance on both axes", 1, 0, {0.2f, -0.2f}, true},
               {"just outside it", 1, 0, {0.23f, 0}, false},
               {"lower neighbour", 3, 0, {-0.1f, 0.1f}, true},
               {"diagonal piece", 4, 0, {0, 0}, false},
               {"a non-neighbour where the neighbour goes", 2, -1, {0, 0}, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Question> qs;
    qs.push_back(PuzzleQuestion(2, 3));
    GameConstructor* lesson = MakeLesson(std::move(qs));
    PlayUntilPlaying(lesson);
    pz::Puzzle& game = Game(lesson);
    // Every piece far apart, piece 0 at home.
    for (int id = 0; id < 6; ++id) Piece(game, id).CellTransform->setPosition({-8.0f + 3 * id, -4, 0});
    Piece(game, 0).CellTransform->setPosition(Home(game, 0));
    const float w = Piece(game, 0).CellSize.x;
    ReleaseAt(lesson, c.piece, Home(game, c.piece) + engine::Vector3{c.shift * w + c.off.x, c.off.y, 0});
    // Six groups of one piece each; a join melts two of them into one and leaves 5.
    EXPECT_EQ(game._connectedCells.size(), c.joins ? 5u : 6u);
    EXPECT_TRUE(game.canMove);
    if (c.joins) {
      // The group lying still slid onto the released one.
      const engine::Vector3 d = At(Piece(game, 0)) - (At(Piece(game, c.piece)) - (Home(game, c.piece) - Home(game, 0)));
      EXPECT_LT(std::abs(d.x) + std::abs(d.y), 1e-3);
      EXPECT_EQ(game._connectedCells.back().size(), 2u) << "the joined group is last";
    }
    // Each case builds a lesson of its own, so the old one is removed and the host stepped before
    // the next begins.
    engine::Destroy(lesson->gameObject());
    host.Step(2);
  }
}

TEST_F(PuzzleFixture, AReleaseBetweenTwoGroupsJoinsBoth) {
  std::vector<Question> qs;
  qs.push_back(PuzzleQuestion(1, 3));
  GameConstructor* lesson = MakeLesson(std::move(qs));
  PlayUntilPlaying(lesson);
  pz::Puzzle& game = Game(lesson);
  // The outer pieces are not neighbours of each other, so they remain two groups although both are
  // at home; only the middle piece can link them.
  for (int id : {0, 2}) Piece(game, id).CellTransform->setPosition(Home(game, id));
  Piece(game, 1).CellTransform->setPosition({0, -3.5f, 0});
  const double start = engine::Time::time();
  pz::Cell* middle = &Piece(game, 1);
  middle->CellTransform->setPosition(Home(game, 1));
  lesson->Run([&game, middle] { return game.ConnectCell(middle); });
  host.Step();
  EXPECT_FALSE(game.canMove) << "no drags while the join runs";
  // This join solves the puzzle, so canMove never comes back and the right answer is the only sign
  // of its end.
  ASSERT_TRUE(Pump([&game] { return game.CheckAnswer(); }, 120));
  // The two groups are joined one after the other, 2 x 0.1 = 0.2 s; joined at the same time they
  // would take only half as long.
  EXPECT_NEAR(engine::Time::time() - start, 0.2, 0.05) << "0.1 s for each group joined";
  EXPECT_FALSE(game.canMove);
  EXPECT_FALSE(next->interactable()) << "the pieces glide home first";
  ASSERT_TRUE(Pump([this] { return next->interactable(); }, 200));
}

TEST_F(PuzzleFixture, ThePressPicksTheTopmostPieceAndRaisesItsGroup) {
  std::vector<Question> qs;
  qs.push_back(PuzzleQuestion(1, 2));
  GameConstructor* lesson = MakeLesson(std::move(qs));
  PlayUntilPlaying(lesson);
  pz::Puzzle& game = Game(lesson);
  auto order = [&game](int id) {
    return Piece(game, id).CellTransform->gameObject()->GetComponent<engine::SpriteRenderer>()->sortingOrder;
  };
  // Piece 1 half over piece 0, far from joining.
  Piece(game, 0).CellTransform->setPosition({0, -2, 0});
  Piece(game, 1).CellTransform->setPosition({0.6f, -2.5f, 0});
  host.Step();
  // Confirms the layout the test rests on: where the two overlap, piece 1 is drawn on top.
  ASSERT_GT(order(1), order(0));
  const int next0 = game.lastSortingOrder;
  const engine::Vector3 bottom = At(Piece(game, 0));
  // The pointer moves 2 to the right, so the upper piece goes from x = 0.6 to 2.6 while the lower
  // one must stay where it was.
  kl::test::DragAt(host, kl::test::ScreenPointOf({0.3f, -2.2f, 0}), kl::test::ScreenPointOf({2.3f, -2.2f, 0}));
  ASSERT_TRUE(Pump([&game] { return game.canMove; }, 60));
  EXPECT_NEAR(At(Piece(game, 1)).x, 2.6f, 0.02f) << "the upper piece moved";
  EXPECT_NEAR(At(Piece(game, 0)).x, bottom.x, 1e-4);
  EXPECT_EQ(game.lastSortingOrder, next0 + 1) << "each release raises the next order";
  // Now the lower one, pressed where only it lies, comes above.
  kl::test::DragAt(host, kl::test::ScreenPointOf({-0.8f, -2, 0}), kl::test::ScreenPointOf({-2.8f, 1, 0}));
  ASSERT_TRUE(Pump([&game] { return game.canMove; }, 60));
  // Piece 0 was below at the start, so its own drag must have given it the higher order.
  EXPECT_GT(order(0), order(1));
  // A press on nothing moves nothing.
  const engine::Vector3 before0 = At(Piece(game, 0));
  const engine::Vector3 before1 = At(Piece(game, 1));
  kl::test::DragAt(host, kl::test::ScreenPointOf({7, 3.5f, 0}), kl::test::ScreenPointOf({5, 3, 0}));
  host.Step(3);
  EXPECT_NEAR(At(Piece(game, 0)).x, before0.x, 1e-4);
  EXPECT_NEAR(At(Piece(game, 1)).x, before1.x, 1e-4);
}

TEST_F(PuzzleFixture, OnePieceOrNoWholePicture) {
  struct Case {
    const char* name;
    int rows, columns;
    bool whole;
  } cases[] = {{"one piece", 1, 1, true}, {"no whole picture", 1, 2, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Question> qs;
    qs.push_back(PuzzleQuestion(c.rows, c.columns, c.whole));
    GameConstructor* lesson = MakeLesson(std::move(qs));
    PlayUntilPlaying(lesson);
    pz::Puzzle& game = Game(lesson);
    // A lone piece already makes up one complete group, yet the question must not count as solved
    // until the child has let it go once.
    EXPECT_FALSE(next->interactable()) << "not solved before a release";
    EXPECT_EQ(static_cast<bool>(game.completePuzzlePictureObject), c.whole);
    if (c.columns == 2) {
      Piece(game, 0).CellTransform->setPosition({-2, -1, 0});
      // One piece width to the right is the exact place of the neighbour, so the two join although
      // neither is at its home.
      DragPiece(game, 1, At(Piece(game, 0)) + engine::Vector3{Piece(game, 0).CellSize.x, 0, 0});
    } else {
      // There is nothing to join, so letting the piece go at an arbitrary place is enough.
      DragPiece(game, 0, {1, -1, 0});
    }
    ASSERT_TRUE(Pump([this] { return next->interactable(); }, 300));
    for (int id = 0; id < c.rows * c.columns; ++id) {
      // The drops were made without regard to the picture's place, so standing at home now shows
      // that the finished puzzle was moved there.
      const engine::Vector3 d = At(Piece(game, id)) - Home(game, id);
      EXPECT_LT(std::abs(d.x) + std::abs(d.y), 1e-3) << "piece " << id << " glided home";
    }
    PressNext();
    ASSERT_TRUE(WaitForFinalScene(lesson));
    engine::Destroy(lesson->gameObject());
    engine::Destroy(engine::GameObject::Find("Main Camera"));
    host.Step(2);
  }
}

}  // namespace
}  // namespace question_test
