// Painting and mosaic with scripted taps: a picture painted to its end posts once, whatever
// comes after; a mosaic is judged by the swatch each piece took, its hint flashes for a wrong
// check and a check while the hint shows does nothing.
#include <cmath>

#include "engine/ui/button.h"
#include "games/tasks/paint/check_task.h"
#include "games/tasks/paint/mosaic_color.h"
#include "games/tasks/paint/mosaic_piece.h"
#include "games/tasks/paint/paint_color.h"
#include "games/tasks/paint/paint_piece.h"
#include "games/tasks/paint/task_mosaic.h"
#include "games/tasks/paint/task_paint.h"
#include "task_fixture.h"

namespace tasks_test {
namespace {

using games::tasks::MosaicColor;
using games::tasks::MosaicPiece;
using games::tasks::PaintColor;
using games::tasks::PaintPiece;
using games::tasks::TaskMosaic;
using games::tasks::TaskPaint;

// Builds small paint and mosaic tasks in code, taps swatches and then pieces, and reads the
// outcome from sprite colours, swatch scale, the active state of the root and the posted rows.
// Each fixture's Build fills an inactive root and switches it on last, so the task starts with its
// swatches and pieces in place. A tap on a swatch makes it the active one, and later taps on
// pieces use it, so the order of taps matters. The waits between taps let colour and scale tweens
// end before they are compared.
const engine::Color kRed{0.9f, 0.2f, 0.2f, 1};
const engine::Color kBlue{0.2f, 0.4f, 0.9f, 1};

// The object must have a sprite renderer; there is no null check.
engine::Color ColorOf(const engine::GameObject* g) { return g->GetComponent<engine::SpriteRenderer>()->color; }
// A tween ends on its colour up to float rounding.
::testing::AssertionResult Shows(const engine::GameObject* g, engine::Color c) {
  const engine::Color s = ColorOf(g);
  // All four channels must lie within 1e-4, alpha included, so a piece still fading does not pass.
  if (std::abs(s.r - c.r) < 1e-4f && std::abs(s.g - c.g) < 1e-4f && std::abs(s.b - c.b) < 1e-4f && std::abs(s.a - c.a) < 1e-4f)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << g->name() << " shows (" << s.r << ", " << s.g << ", " << s.b << ", " << s.a << ")";
}

class Paint : public TaskFixture {
 protected:
  // Swatches along the bottom, pieces in a row above.
  TaskPaint* Build(const std::vector<engine::Color>& swatchColors, int pieceCount) {
    root = Make("Paint", nullptr, {}, false);
    task = root->AddComponent<TaskPaint>();
    task->randomHolder.randoms.clear();
    task->fadeGame = true;
    for (size_t i = 0; i < swatchColors.size(); ++i) {
      // Swatches stand two units apart from x = -3: the first at -3, the second at -1. Pieces use
      // the same spacing at y = 1, so taps on the two rows cannot meet.
      engine::GameObject* g = Tappable("Swatch", root, {-3.f + 2.f * static_cast<float>(i), -3, 0});
      g->GetComponent<engine::SpriteRenderer>()->color = swatchColors[i];
      swatches.emplace_back(g->AddComponent<PaintColor>());
    }
    for (int i = 0; i < pieceCount; ++i)
      pieces.emplace_back(Tappable("Piece", root, {-3.f + 2.f * static_cast<float>(i), 1, 0})->AddComponent<PaintPiece>());
    root->SetActive(true);
    return task;
  }
  engine::GameObject* root = nullptr;
  TaskPaint* task = nullptr;
  std::vector<engine::Ref<PaintColor>> swatches;
  std::vector<engine::Ref<PaintPiece>> pieces;
};

TEST_F(Paint, TheLastUnpaintedPieceEndsTheLessonOnceAndLaterTapsChangeNothing) {
  SignIn();
  Build({kRed, kBlue}, 3);
  Seconds(0.1);
  // The task has found all three pieces, and this is the number it has to see painted.
  EXPECT_EQ(task->_checkPieces.size(), 3u);
  Tap(pieces[0]->gameObject());
  EXPECT_FALSE(pieces[0]->IsPainted) << "no swatch is active yet";
  EXPECT_TRUE(Shows(pieces[0]->gameObject(), engine::Color::white()));

  Tap(swatches[0]->gameObject());
  // Gives the chosen swatch time to grow to its active scale.
  Seconds(0.3);
  EXPECT_NEAR(swatches[0]->transform()->localScale().x, 1.3f, 1e-3);
  Tap(pieces[0]->gameObject());
  Tap(pieces[0]->gameObject());  // painting the same piece twice counts it once
  Tap(pieces[1]->gameObject());
  Seconds(0.3);
  EXPECT_TRUE(Shows(pieces[0]->gameObject(), kRed));
  // Three piece taps have landed with a colour active, but on two pieces only. Had the repeated
  // tap counted, the total would have reached three and the lesson would have ended here.
  EXPECT_EQ(LessonStatistic::Score, 0);
  EXPECT_TRUE(root->activeSelf());

  Tap(swatches[1]->gameObject());
  Seconds(0.3);
  EXPECT_NEAR(swatches[0]->transform()->localScale().x, 1.f, 1e-3) << "the swatch active before shrinks back";
  EXPECT_NEAR(swatches[1]->transform()->localScale().x, 1.3f, 1e-3);
  Tap(pieces[2]->gameObject());
  auto rows = Rows(1);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].score, 1);
  EXPECT_TRUE(rows[0].isRight);
  EXPECT_FALSE(root->activeSelf()) << "the final scene follows at once";

  // Taps reaching the pieces while the picture leaves neither repaint nor post again.
  root->SetActive(true);
  // The reference is whatever the piece shows now, not an assumed blue, so the check is purely
  // about change.
  const engine::Color before = ColorOf(pieces[2]->gameObject());
  Tap(swatches[0]->gameObject());
  Tap(pieces[2]->gameObject());
  Seconds(0.3);
  EXPECT_TRUE(Shows(pieces[2]->gameObject(), before));
  // Asking for two rows and still getting one shows that no second post arrived.
  EXPECT_EQ(Rows(2).size(), 1u) << "posted once";
}

TEST_F(Paint, AnAutoSelectedSwatchBecomesActiveAfterItsDelay) {
  root = Make("Paint", nullptr, {}, false);
  task = root->AddComponent<TaskPaint>();
  task->randomHolder.randoms.clear();
  engine::GameObject* g = Tappable("Swatch", root, {0, -3, 0});
  auto* swatch = g->AddComponent<PaintColor>();
  swatch->autoSelect = true;
  swatch->autoSelectDelay = 0.5f;
  root->SetActive(true);
  // At 0.3 s the 0.5 s delay is still running; the next wait brings the total to 0.7 s, past it.
  Seconds(0.3);
  EXPECT_FALSE(task->activeColor);
  Seconds(0.4);
  EXPECT_EQ(task->activeColor.get(), swatch);
}

class Mosaic : public TaskFixture {
 protected:
  // Swatches red, blue and a second red; pieces requiring `required` (swatch indices);
  // `setOnStart` pieces start right. The hint is the last child.
  TaskMosaic* Build(const std::vector<int>& required, const std::vector<bool>& setOnStart = {}) {
    root = Make("Mosaic", nullptr, {}, false);
    task = root->AddComponent<TaskMosaic>();
    task->randomHolder.randoms.clear();
    task->fadeGame = true;
    const std::vector<engine::Color> colors{kRed, kBlue, kRed};
    for (size_t i = 0; i < colors.size(); ++i) {
      engine::GameObject* g = Tappable("Swatch", root, {-3.f + 2.f * static_cast<float>(i), -3, 0});
      g->GetComponent<engine::SpriteRenderer>()->color = colors[i];
      swatches.emplace_back(g->AddComponent<MosaicColor>());
    }
    // The task starts with the first red already active, so a piece could be painted before any
    // swatch is tapped.
    task->activeColor = swatches[0];
    for (size_t i = 0; i < required.size(); ++i) {
      auto* piece = Tappable("Piece", root, {-3.f + 2.f * static_cast<float>(i), 1, 0})->AddComponent<MosaicPiece>();
      // The requirement is a reference to one particular swatch, not a colour value, which is what
      // lets two equal reds differ.
      piece->RequredColor = swatches[required[i]];
      // A setOnStart list shorter than the pieces means false for the rest; the default empty list
      // starts every piece unset.
      piece->SetOnStart = i < setOnStart.size() && setOnStart[i];
      pieces.emplace_back(piece);
    }
    engine::GameObject* buttonObject = Make("Check", root, {3, -4, 0});
    button = buttonObject->AddComponent<engine::Button>();
    buttonObject->AddComponent<games::tasks::CheckTask>();
    // Created after everything else to keep it the last child, and inactive so that a test can see
    // it appear.
    hint = Make("Hint", root, {0, 3, 0}, false);
    hint->AddComponent<engine::SpriteRenderer>();
    root->SetActive(true);
    return task;
  }
  // Fires the click event directly, without a tap, so the button needs no collider.
  void Press() { button->onClick.Invoke(); }

  engine::GameObject* root = nullptr;
  engine::GameObject* hint = nullptr;
  TaskMosaic* task = nullptr;
  engine::Button* button = nullptr;
  std::vector<engine::Ref<MosaicColor>> swatches;
  std::vector<engine::Ref<MosaicPiece>> pieces;
};

TEST_F(Mosaic, ALookAlikeSwatchIsWrongTheHintFlashesOnceAndTheRightCopyEndsTheLesson) {
  SignIn();
  // Piece 0 needs the blue swatch and piece 1 the first red one.
  Build({1, 0});
  Seconds(0.1);
  Tap(swatches[1]->gameObject());
  Tap(pieces[0]->gameObject());
  Tap(swatches[2]->gameObject());  // the same red as the required swatch, but another swatch
  Tap(pieces[1]->gameObject());
  Seconds(0.6);
  EXPECT_NEAR(swatches[1]->transform()->localScale().x, 1.f, 1e-3) << "the swatch active before shrinks back";
  EXPECT_NEAR(swatches[2]->transform()->localScale().x, 1.4f, 1e-3);
  EXPECT_TRUE(Shows(pieces[1]->gameObject(), kRed));
  // Compares swatch pointers; the shown colour could not tell swatch 0 from swatch 2.
  EXPECT_EQ(pieces[0]->Color(), swatches[1].get());

  Press();
  EXPECT_TRUE(hint->activeSelf()) << "wrong: the hint shows";
  EXPECT_EQ(LessonStatistic::Score, 0);
  Seconds(1.5);
  Press();  // while the hint shows: nothing
  // Waits 2.6 s, which makes 4.1 s since the first check. If the second press at 1.5 s had
  // restarted the hint, it would stay until about 5.5 s and still be visible here.
  Seconds(1.0 + 2.0 + 1.1 - 1.5);
  EXPECT_FALSE(hint->activeSelf()) << "gone 4 s after the first check, not restarted by the second";
  EXPECT_TRUE(root->activeSelf());
  EXPECT_EQ(pieces[0]->Color(), swatches[1].get()) << "a wrong check keeps the colours";

  Tap(swatches[0]->gameObject());
  // Only piece 1 is repainted. Piece 0 kept its correct blue through the failed check, so this one
  // change completes the mosaic.
  Tap(pieces[1]->gameObject());
  Press();
  auto rows = Rows(1);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].score, 1);
  EXPECT_TRUE(rows[0].isRight);
  EXPECT_FALSE(button->gameObject()->activeSelf()) << "the button hides";
  EXPECT_FALSE(root->activeSelf());
  // Calls the check directly, since the button is hidden by now.
  EXPECT_TRUE(task->CheckTaskComplete());
  EXPECT_EQ(Rows(2).size(), 1u) << "asked again, it does not post again";
}

TEST_F(Mosaic, PiecesSetOnStartNeedNoTapAndUnpaintedPiecesAreWrong) {
  struct Case {
    const char* name;
    std::vector<bool> setOnStart;
    bool complete;
  };
  for (const Case& c : {Case{"all set on start", {true, true}, true}, Case{"one left unpainted", {true, false}, false}}) {
    SCOPED_TRACE(c.name);
    // Build appends to both lists, so without clearing, pieces[0] in the second case would still
    // refer to the first case's mosaic.
    swatches.clear();
    pieces.clear();
    Build({1, 2}, c.setOnStart);
    Seconds(0.1);
    EXPECT_TRUE(Shows(pieces[0]->gameObject(), kBlue)) << "coloured at once";
    // In the second case piece 1 has no swatch at all, and that alone makes the mosaic incomplete.
    EXPECT_EQ(task->CheckTaskComplete(), c.complete);
    // Removes this mosaic and lets time pass, so that the next case is built without the old one
    // around.
    engine::Destroy(root);
    Seconds(0.1);
  }
}

TEST_F(Mosaic, ACheckButtonWithoutAMosaicHidesItself) {
  engine::GameObject* g = Make("Check");
  auto* lone = g->AddComponent<engine::Button>();
  g->AddComponent<games::tasks::CheckTask>();
  // No mosaic was built for this button, so the press has nothing to judge and must still end with
  // the button hidden.
  lone->onClick.Invoke();
  EXPECT_FALSE(g->activeSelf());
}

}  // namespace
}  // namespace tasks_test
