// The number lesson on its own scenes: the four scenes in order with Next enabled only when a
// scene is done, Replay from the end, and each mini-game solved (and not solved) by taps and drags.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/content/resources.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text_mesh_3d.h"
#include "frameworks/utility/id.h"
#include "games/scene/number_lesson/jigsaw_piece.h"
#include "games/scene/number_lesson/num_wmg_game_controller.h"
#include "games/scene/number_lesson/paint_cell.h"
#include "tests/games/scene/scene_game_fixture.h"

namespace scene_test {
namespace {

using core::lesson_stats::LessonStatistic;
using games::scene::number_lesson::JigsawPiece;
using games::scene::number_lesson::NumWMGGameController;
using games::scene::number_lesson::PaintCell;

// Number lessons are played here by taps and drags, with the Next button as the main sign of
// progress: it stays off until a scene's task is done and goes off again when pressed. The fixture
// keeps the controller and its Next button from Open, which must run before the other helpers that
// use them. Lesson 1 is followed through all its scenes and a replay, while lessons 2 to 4 go on
// to scene 1 and solve one mini-game each. The last test opens no scene and calls the data
// validators directly.
class NumberLesson : public SceneGameFixture {
 protected:
  void Open(int number) {
    OpenScene("Number " + std::to_string(number) + " Lesson");
    game = NumWMGGameController::Instance;
    ASSERT_TRUE(game);
    next = game->_nextButton->gameObject();
  }
  bool NextOn() const { return game->_nextButton->interactable(); }
  // Waits for Next, presses it, and waits for the scene after.
  void NextTo(int scene) {
    // Waiting on the condition instead of a fixed time covers games that enable Next with a delay.
    // The limit of 900 ends the wait if the task was not solved beforehand; only the introduction
    // needs no action from the test.
    ASSERT_TRUE(kl::test::PumpUntil(host, [this] { return NextOn(); }, 900)) << "Next never came in scene " << game->currentScene;
    TapUi(next);
    EXPECT_FALSE(NextOn()) << "Next is off from the press";
    // Both parts are needed: the scene number alone does not say that the change has finished, and
    // the next taps need the new scene settled.
    ASSERT_TRUE(kl::test::PumpUntil(host, [this, scene] { return game->currentScene == scene && !game->changingScene(); }, 900));
  }
  // Gives null when the group does not exist, which the tests use to show that a past scene's
  // objects are gone.
  engine::GameObject* Group(const char* name) const { return game->gameObject()->FindChild(name); }
  // The mini-game's objects whose picture is the named one.
  std::vector<engine::GameObject*> ShowingPicture(engine::GameObject* parent, const std::string& picture) const {
    // The match is by the sprite's name, not the object's, so several objects can come back.
    // Objects marked for destruction are left out.
    std::vector<engine::GameObject*> out;
    for (auto* sr : parent->GetComponentsInChildren<engine::SpriteRenderer>())
      if (sr->sprite && sr->sprite->name() == picture && !sr->gameObject()->pendingDestroy()) out.push_back(sr->gameObject());
    return out;
  }

  engine::Ref<NumWMGGameController> game;
  engine::GameObject* next = nullptr;
};

TEST_F(NumberLesson, FourScenesInOrderThenReplay) {
  Open(1);
  // Scenes count from 0: the introduction is 0, the mini-games 1, the object search 2 and the end
  // 3.
  EXPECT_EQ(game->currentScene, 0);
  EXPECT_FALSE(NextOn());
  EXPECT_FALSE(game->_replayButton->gameObject()->activeSelf());
  ASSERT_NE(Group("Introduction"), nullptr);
  Seconds(1);
  EXPECT_FALSE(NextOn()) << "not before the description has grown";

  NextTo(1);
  EXPECT_EQ(Group("Introduction"), nullptr) << "the introduction is gone with its group";
  engine::GameObject* minis = Group("Mini games");
  ASSERT_NE(minis, nullptr);
  Seconds(5);  // the objects grow in one after another
  const auto apples = ShowingPicture(minis, "Apple");
  ASSERT_EQ(apples.size(), 1u);
  const auto pears = ShowingPicture(minis, "Pear");
  ASSERT_FALSE(pears.empty());
  // The wrong object has to be tapped first: the single apple completes the game, and after it
  // Next would be on whatever a pear did.
  Tap(pears[0]);
  EXPECT_EQ(pears[0]->FindChild("Correct sign"), nullptr) << "a wrong object takes no notice";
  EXPECT_FALSE(NextOn());
  Tap(apples[0]);
  EXPECT_NE(apples[0]->FindChild("Correct sign"), nullptr);
  EXPECT_TRUE(NextOn()) << "every right object tapped";
  EXPECT_GT(game->correctAnswerParticlesParent->childCount(), 0u) << "the right tap plays its effect";

  NextTo(2);
  EXPECT_EQ(game->correctAnswerParticlesParent->childCount(), 0u) << "effects are cleared at the scene change";
  engine::GameObject* find = Group("Find Objects");
  ASSERT_NE(find, nullptr);
  Seconds(1.5);
  const auto balloons = ShowingPicture(find, "Balloon");
  ASSERT_EQ(balloons.size(), 1u);
  EXPECT_FALSE(NextOn());
  Tap(balloons[0]);
  // The second tap is there to be ignored: the badge must stay at 1, with no second badge added.
  Tap(balloons[0]);
  auto* badge = balloons[0]->GetComponentInChildren<engine::TextMesh3D>();
  ASSERT_NE(badge, nullptr);
  EXPECT_EQ(badge->text, "1");
  EXPECT_EQ(balloons[0]->GetComponentsInChildren<engine::TextMesh3D>().size(), 1u) << "a counted object counts once";
  Seconds(1.0);
  EXPECT_FALSE(NextOn()) << "Next comes 1.5 s after the last object";

  NextTo(3);
  // The end scene has nothing after it, so Replay takes the place of Next.
  EXPECT_TRUE(game->CheckTaskComplete());
  EXPECT_FALSE(game->_nextButton->gameObject()->activeSelf());
  EXPECT_TRUE(game->_replayButton->gameObject()->activeSelf());
  Seconds(4);
  EXPECT_TRUE(game->endGameParticle->isPlaying());
  ASSERT_NE(Group("End Game"), nullptr);

  TapUi(game->_replayButton->gameObject());
  host.Step();
  EXPECT_EQ(game->currentScene, 0);
  EXPECT_EQ(Group("End Game"), nullptr);
  EXPECT_FALSE(game->endGameParticle->isPlaying());
  EXPECT_TRUE(game->_nextButton->gameObject()->activeSelf());
  EXPECT_FALSE(NextOn());
  EXPECT_FALSE(game->_replayButton->gameObject()->activeSelf());
  // The button pointer kept since Open is used again here, so Replay has to show the same button,
  // not build another.
  NextTo(1);
  Seconds(5);
  // Nothing has been tapped since Replay, so a score carried over from an earlier round would show
  // up here.
  EXPECT_EQ(game->_constructor._miniGames._findCubesGame.score, 0) << "the replayed game counts from 0";
  EXPECT_EQ(LessonStatistic::Score, 0) << "the lesson records nothing";
}

// Number 2's jigsaw of two pears, played as it stands or with the second pear made another
// picture: a piece fills an empty slot of its own picture, and a placed piece is done.
class NumberJigsaw : public NumberLesson, public ::testing::WithParamInterface<bool> {};

// With true both pears share one picture, so piece 1 may fill slot 2. With false the second
// picture is replaced, slot 2 refuses piece 1, and it has to go to slot 1.
TEST_P(NumberJigsaw, APieceFillsAnEmptySlotOfItsPictureAndAPlacedPieceIsDone) {
  struct {
    bool identical;
  } c{GetParam()};
  {
    Open(2);
    NextTo(1);
    Seconds(1.5);
    auto& jigsaw = game->_constructor._miniGames._completeJigsawGame;
    engine::GameObject* pattern = Group("Mini games")->FindChild("Pattern");
    ASSERT_NE(pattern, nullptr);
    engine::GameObject* piece1 = Group("Mini games")->FindChild("Piece 1");
    engine::GameObject* piece2 = Group("Mini games")->FindChild("Piece 2");
    engine::GameObject* slot1 = pattern->FindChild("Slot 1");
    engine::GameObject* slot2 = pattern->FindChild("Slot 2");
    ASSERT_TRUE(piece1 && piece2 && slot1 && slot2);
    // Compares the sprite pointers, since the identical case relies on both entries being the very
    // same picture.
    ASSERT_EQ(jigsaw._sprites[0].get(), jigsaw._sprites[1].get()) << "the content's pears are one picture";
    if (!c.identical) {
      engine::Ref<engine::Sprite> other(engine::Resources::Load<engine::Sprite>("Scene/NumberLesson/Apples2"));
      ASSERT_TRUE(other);
      // The scene is already built, so the game's entry and the picture on piece 2 are both
      // replaced to keep them in step.
      jigsaw._sprites[1] = other;
      piece2->GetComponent<engine::SpriteRenderer>()->sprite = other;
    }
    engine::GameObject* pearSlot = c.identical ? slot2 : slot1;  // where the first pear goes
    engine::GameObject* secondSlot = c.identical ? slot1 : slot2;
    const engine::Vector3 home = piece1->transform()->position();

    // Piece 1 goes to slot 2 first in both cases, which tells matching by picture from matching by
    // number.
    DragWorld(piece1->transform()->position(), slot2->transform()->position());
    Seconds(1);
    if (c.identical) {
      EXPECT_TRUE(slot2->GetComponent<engine::SpriteRenderer>()->sprite) << "either pear fits either pear outline";
      EXPECT_EQ(jigsaw.score, 1);
    } else {
      EXPECT_FALSE(slot2->GetComponent<engine::SpriteRenderer>()->sprite) << "another picture's slot stays empty";
      EXPECT_NEAR(piece1->transform()->position().x, home.x, 0.05) << "the piece glides back";
      EXPECT_NE(piece1->GetComponent<engine::SpriteRenderer>(), nullptr);
      DragWorld(piece1->transform()->position(), slot1->transform()->position());
      Seconds(1);
    }
    EXPECT_TRUE(pearSlot->GetComponent<engine::SpriteRenderer>()->sprite) << "the slot shows the piece's picture";
    // Placing hands the picture to the slot and takes the renderer off the piece, while the piece
    // object and its JigsawPiece stay. A missing renderer therefore marks a placed piece, and a
    // present one a piece still in play.
    EXPECT_EQ(piece1->GetComponent<engine::SpriteRenderer>(), nullptr);
    auto* placed = piece1->GetComponent<JigsawPiece>();
    EXPECT_TRUE(placed->placed());
    EXPECT_FALSE(piece1->GetComponent<engine::Collider2D>()->enabled()) << "a placed piece takes no more presses";
    EXPECT_EQ(jigsaw.score, 1);
    // Released over its slot again (its glide back passes it): still one.
    piece1->transform()->setPosition(pearSlot->transform()->position());
    // Called directly because the collider is now disabled and a real press would not reach the
    // piece. The score must stay 1 although the piece lies right over its slot.
    placed->OnMouseUp();
    EXPECT_EQ(jigsaw.score, 1);
    EXPECT_FALSE(NextOn());

    // A filled slot takes no second piece.
    DragWorld(piece2->transform()->position(), pearSlot->transform()->position());
    Seconds(1);
    // In the identical case the pictures match, so only the slot being filled can turn piece 2
    // away; in the other case the picture differs as well.
    EXPECT_EQ(jigsaw.score, 1);
    EXPECT_NE(piece2->GetComponent<engine::SpriteRenderer>(), nullptr) << "the second piece glides back";
    DragWorld(piece2->transform()->position(), secondSlot->transform()->position());
    Seconds(1);
    EXPECT_EQ(jigsaw.score, 2);
    EXPECT_TRUE(NextOn());
  }
}

// Bool() runs the test once with false and once with true. The names may hold only letters, digits
// and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Pears, NumberJigsaw, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "TwoIdenticalPears" : "APearAndAnotherPicture"; });

TEST_F(NumberLesson, TilesTurnAQuarterPerTapUntilAllStandUpright) {
  Open(3);
  NextTo(1);
  Seconds(1.5);
  engine::GameObject* minis = Group("Mini games");
  engine::GameObject* tiles[3] = {minis->FindChild("Piece 1"), minis->FindChild("Piece 2"), minis->FindChild("Piece 3")};
  ASSERT_TRUE(tiles[0] && tiles[1] && tiles[2]);
  // Each tap takes off 90 degrees, so this tile needs three: 270, 180, 90, 0. The first tile needs
  // one tap and the second two.
  EXPECT_NEAR(tiles[2]->transform()->localEulerAngles().z, 270, 0.5);
  Tap(tiles[0]);
  Tap(tiles[0]);  // during its turn: ignored
  // Long enough for the turn to end. Had the tap during the turn counted, the tile would stand at
  // 270 instead of 0.
  Seconds(1.2);
  EXPECT_NEAR(tiles[0]->transform()->localEulerAngles().z, 0, 0.5);
  for (int i = 0; i < 2; ++i) {
    Tap(tiles[1]);
    Seconds(1.2);
  }
  EXPECT_FALSE(NextOn());
  for (int i = 0; i < 3; ++i) {
    Tap(tiles[2]);
    Seconds(1.2);
  }
  EXPECT_TRUE(game->_constructor._miniGames._clickAndRotateGame.CheckTaskComplete());
  Seconds(1.5);
  EXPECT_TRUE(NextOn());
  // A tap that still worked would turn this upright tile away to 270.
  Tap(tiles[0]);
  Seconds(1.2);
  EXPECT_NEAR(tiles[0]->transform()->localEulerAngles().z, 0, 0.5) << "a solved game's tiles take no taps";
}

TEST_F(NumberLesson, PaintedCellsMustMatchTheModelCellByCell) {
  Open(4);
  NextTo(1);
  Seconds(1.5);
  auto& paint = game->_constructor._miniGames._drawNumGame;
  ASSERT_TRUE(paint._targetPad && paint._pad);
  std::vector<engine::GameObject*> toPaint, extra;
  for (size_t i = 0; i < paint._pad->childCount(); ++i) {
    // Cells of the model and of the child's pad belong together by child index, so the model's
    // cell i decides whether the pad's cell i must be painted.
    bool want = paint._targetPad->GetChild(static_cast<int>(i))->GetComponent<PaintCell>()->IsPainted();
    (want ? toPaint : extra).push_back(paint._pad->GetChild(static_cast<int>(i)));
  }
  ASSERT_FALSE(extra.empty());
  Tap(paint._targetPad->GetChild(1));  // the model cannot be painted
  EXPECT_FALSE(paint._targetPad->GetChild(1)->GetComponent<PaintCell>()->IsPainted());
  // Painted first, so that the pads still differ in one cell once every wanted cell is done.
  Tap(extra[0]);
  // The bound i + 1 < size() leaves out the last wanted cell, which gets its own tap below, just
  // before the check.
  for (size_t i = 0; i + 1 < toPaint.size(); ++i) Tap(toPaint[i]);
  Tap(toPaint.back());
  EXPECT_FALSE(NextOn()) << "an extra painted cell breaks the match";
  // A second tap clears a painted cell. That removes the last difference, and Next comes on
  // without a wait.
  Tap(extra[0]);
  EXPECT_TRUE(NextOn()) << "solved at the first tap after which all cells match";
  EXPECT_FALSE(extra[0]->GetComponent<engine::Collider2D>()->enabled());
}

TEST(NumberLessonData, ValidatorsKeepThePositionListsInStepWithThePictures) {
  using games::scene::number_lesson::CompleteJigsawGame;
  using games::scene::number_lesson::NumFindObjects;
  // Loading the sprite needs a host with the content folder. Declared first, it is destroyed last,
  // after the objects below that hold references to the sprite.
  engine::HeadlessHost host{std::string(KL_SOURCE_DIR) + "/content"};
  engine::Sprite* sprite = engine::Resources::Load<engine::Sprite>("Scene/NumberLesson/Balloon");
  ASSERT_NE(sprite, nullptr);
  NumFindObjects find;
  find._sprites = {engine::Ref<engine::Sprite>(sprite), engine::Ref<engine::Sprite>(sprite)};
  find._positions = {{1, 1}};
  // One position for two pictures: the list is filled up to 2, and the new entry starts at 0.
  find.OnValidate();
  ASSERT_EQ(find._positions.size(), 2u);
  EXPECT_EQ(find._positions[1].X(), 0);
  find._positions.resize(5);
  // Five positions for two pictures: the surplus three are cut off.
  find.OnValidate();
  EXPECT_EQ(find._positions.size(), 2u);
  // An empty reference as third picture: the list still goes from 2 to 3 entries, and only then
  // does the check for missing pictures throw.
  find._sprites.push_back({});
  try {
    find.OnValidate();
    ADD_FAILURE() << "a missing picture raises an error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Not all Sprites of NumFindObjects are set.");
  }
  EXPECT_EQ(find._positions.size(), 3u) << "trimmed before the error";

  CompleteJigsawGame jigsaw;
  jigsaw._sprites = {engine::Ref<engine::Sprite>(sprite), engine::Ref<engine::Sprite>(sprite)};
  jigsaw._spritePositions = {{1, 1}};
  jigsaw._patternPiecePositions = {{2, 2}, {3, 3}};
  // A single short list makes both grow by the number of pictures: 1 + 2 = 3, and 2 + 2 = 4
  // although the second list already matched.
  jigsaw.OnValidate();
  EXPECT_EQ(jigsaw._spritePositions.size(), 3u) << "short of the pictures: as many entries more as pictures";
  EXPECT_EQ(jigsaw._patternPiecePositions.size(), 4u);
  // Now both lists are longer than the two pictures, so this second call cuts them to 2; the
  // lengths settle only after two validations.
  jigsaw.OnValidate();
  EXPECT_EQ(jigsaw._spritePositions.size(), 2u);
  EXPECT_EQ(jigsaw._patternPiecePositions.size(), 2u);
}

}  // namespace
}  // namespace scene_test
