// Palette painting with scripted taps: the undo and redo stacks through painting, undoing and
// redoing, the step buttons' transparency, palettes opening one at a time; nothing is posted.
#include "games/tasks/palette/paint_pro_color.h"
#include "games/tasks/palette/paint_pro_palette.h"
#include "games/tasks/palette/paint_pro_piece.h"
#include "games/tasks/palette/paint_pro_step.h"
#include "games/tasks/palette/task_paint_pro.h"
#include "task_fixture.h"

namespace tasks_test {
namespace {

using games::tasks::PaintProColor;
using games::tasks::PaintProPalette;
using games::tasks::PaintProPiece;
using games::tasks::PaintProStep;
using games::tasks::StepType;
using games::tasks::TaskPaintPro;

// Sets up a task with two palettes, two grey pieces and a pair of step buttons, then works it by
// taps alone. Opening a palette selects its main colour, a tap on one of its colours replaces that
// choice, and a tap on a piece applies it and records the change. Undo and redo move such records
// between the task's _prev and _next stacks, and the alpha of the two buttons tells whether there
// is anything to move. The helpers wait after a tap so that slides and fades have ended before
// anything is compared.
const engine::Color kGrey{0.8f, 0.8f, 0.8f, 1};
const engine::Color kRed{0.9f, 0.2f, 0.2f, 1};
const engine::Color kBlue{0.2f, 0.4f, 0.9f, 1};
const engine::Color kGreen{0.3f, 0.8f, 0.3f, 1};
const engine::Color kYellow{1, 0.85f, 0.2f, 1};

class Palette : public TaskFixture {
 protected:
  void SetUp() override {
    TaskFixture::SetUp();
    // Kept inactive until the end of SetUp, so the task starts only when the indicator, palettes,
    // pieces and step buttons are all assigned.
    root = Make("PaintPro", nullptr, {}, false);
    task = root->AddComponent<TaskPaintPro>();
    task->randomHolder.randoms.clear();
    indicator = Make("Indicator", root, {0, 4, 0});
    task->indicator = indicator->AddComponent<engine::SpriteRenderer>();
    // Two palettes at the right edge, their colours in a column to their left.
    const std::vector<std::vector<engine::Color>> colors{{kRed, kBlue}, {kGreen, kYellow}};
    for (size_t p = 0; p < colors.size(); ++p) {
      engine::GameObject* g = Tappable("Palette", root, {6, 2.f - 3.f * static_cast<float>(p), 0});
      auto* palette = g->AddComponent<PaintProPalette>();
      // An index into the palette's own colours: palette 0 opens on red, its first, and palette 1
      // on yellow, its second. The differing values show that the index is really used.
      palette->mainColor = p == 1 ? 1 : 0;
      for (size_t c = 0; c < colors[p].size(); ++c) {
        engine::GameObject* colour = Tappable("Colour", g, {-2, 0.6f - 1.2f * static_cast<float>(c), 0});
        colour->GetComponent<engine::SpriteRenderer>()->color = colors[p][c];
        colour->AddComponent<PaintProColor>();
      }
      palettes.emplace_back(palette);
    }
    for (int i = 0; i < 2; ++i) {
      engine::GameObject* g = Tappable("Piece", root, {-4.f + 2.5f * static_cast<float>(i), 0, 0});
      g->GetComponent<engine::SpriteRenderer>()->color = kGrey;
      pieces.emplace_back(g->AddComponent<PaintProPiece>());
    }
    // One loop makes both buttons; the conditional at its end selects the task field to fill,
    // prevStep for Undo and nextStep for Redo.
    for (StepType type : {StepType::Undo, StepType::Redo}) {
      engine::GameObject* g = Tappable(type == StepType::Undo ? "Undo" : "Redo", root,
                                       {type == StepType::Undo ? -2.f : 0.f, -4, 0});
      auto* step = g->AddComponent<PaintProStep>();
      step->type = type;
      (type == StepType::Undo ? task->prevStep : task->nextStep) = step;
    }
    root->SetActive(true);
    Seconds(0.1);
  }

  engine::Color Shown(int piece) const { return pieces[piece]->GetComponent<engine::SpriteRenderer>()->color; }
  // Indices follow the order of creation in SetUp, so ColourOf(1, 0) is green.
  PaintProColor* ColourOf(int palette, int colour) const { return palettes[palette]->_colors[colour].get(); }
  // Opens the palette and taps one of its colours.
  void Choose(int palette, int colour) {
    Tap(palettes[palette]->gameObject());
    // The colours of a closed palette are inactive, so the palette needs time to open before one
    // can be tapped. Until that second tap the main colour is the one selected.
    Seconds(0.25);
    Tap(ColourOf(palette, colour)->gameObject());
  }
  void Paint(int piece) {
    Tap(pieces[piece]->gameObject());
    // Lets the piece reach its new colour before a test reads it.
    Seconds(0.25);
  }
  void Undo() {
    Tap(task->prevStep->gameObject());
    Seconds(0.25);
  }
  void Redo() {
    Tap(task->nextStep->gameObject());
    Seconds(0.25);
  }
  float Alpha(const engine::Ref<PaintProStep>& step) const { return step->GetComponent<engine::SpriteRenderer>()->color.a; }

  engine::GameObject* root = nullptr;
  engine::GameObject* indicator = nullptr;
  TaskPaintPro* task = nullptr;
  std::vector<engine::Ref<PaintProPalette>> palettes;
  std::vector<engine::Ref<PaintProPiece>> pieces;
};

TEST_F(Palette, UndoAndRedoWalkThroughEveryChangeOfAPiece) {
  SignIn();
  EXPECT_FLOAT_EQ(Alpha(task->prevStep), 0.5f) << "both step buttons start inactive";
  EXPECT_FLOAT_EQ(Alpha(task->nextStep), 0.5f);
  Undo();  // a half-transparent button does nothing
  EXPECT_EQ(Shown(0), kGrey);

  Choose(0, 1);
  // Blue is not this palette's main colour, so the tap on the colour itself must have counted.
  EXPECT_EQ(task->Get(), kBlue);
  EXPECT_EQ(indicator->GetComponent<engine::SpriteRenderer>()->color, kBlue);
  Paint(0);
  Choose(1, 0);
  Paint(0);
  EXPECT_EQ(Shown(0), kGreen);
  // The records are grey to blue and blue to green: each keeps the colour before and after, which
  // is what undo and redo need to restore the piece.
  ASSERT_EQ(task->_prev.size(), 2u);
  EXPECT_EQ(task->_prev[0].From, kGrey);
  EXPECT_EQ(task->_prev[1].To, kGreen);
  EXPECT_FLOAT_EQ(Alpha(task->prevStep), 1.f);

  // Takes back the newest record first, so green returns to blue and the record becomes available
  // to redo.
  Undo();
  EXPECT_EQ(Shown(0), kBlue);
  EXPECT_FLOAT_EQ(Alpha(task->nextStep), 1.f);
  Undo();
  EXPECT_EQ(Shown(0), kGrey) << "back to its first colour";
  EXPECT_FLOAT_EQ(Alpha(task->prevStep), 0.5f) << "nothing left to undo";
  // Undone records are kept, not dropped, so the two redos below can replay blue and then green.
  EXPECT_EQ(task->_next.size(), 2u);
  Redo();
  Redo();
  EXPECT_EQ(Shown(0), kGreen);
  EXPECT_FLOAT_EQ(Alpha(task->nextStep), 0.5f);
  EXPECT_TRUE(task->_next.empty());
  EXPECT_EQ(task->_prev.size(), 2u);

  // After an undo a new colour on any piece empties the redo stack.
  Undo();
  Choose(0, 0);
  // Paints the other piece on purpose: the stacks are shared by all pieces, so this discards the
  // undone green of piece 0.
  Paint(1);
  EXPECT_TRUE(task->_next.empty());
  EXPECT_FLOAT_EQ(Alpha(task->nextStep), 0.5f);
  Redo();
  // Piece 0 stays at the blue the undo left; a surviving record would have turned it green.
  EXPECT_EQ(Shown(0), kBlue) << "the redo button is deaf";

  // Leaves time for a late post to show up before the rows are counted.
  Seconds(5);
  EXPECT_EQ(backend->Statistics(playerId).size(), 0u) << "palette painting never posts";
}

TEST_F(Palette, TheSameColourAgainRecordsNothingButEmptiesTheRedoStack) {
  Choose(0, 0);
  Paint(0);
  Paint(1);
  // Two records exist by now, one for each piece. This takes back the one for piece 1 and leaves
  // one on each stack.
  Undo();
  ASSERT_EQ(task->_next.size(), 1u);
  ASSERT_EQ(task->_prev.size(), 1u);
  Paint(0);  // already red
  // A red-to-red change would be an undo step with no visible effect, so the count stays at one.
  EXPECT_EQ(task->_prev.size(), 1u);
  EXPECT_TRUE(task->_next.empty());
}

TEST_F(Palette, OpeningAPaletteClosesTheOtherAndPicksItsMainColour) {
  EXPECT_FALSE(ColourOf(0, 0)->gameObject()->activeSelf()) << "palettes start closed";
  // The pieces begin grey, so turning white proves that the tap painted even though no palette was
  // opened.
  Paint(0);
  EXPECT_EQ(Shown(0), engine::Color::white()) << "before any colour, pieces paint white";

  Tap(palettes[0]->gameObject());
  Seconds(0.25);
  EXPECT_TRUE(ColourOf(0, 1)->gameObject()->activeSelf());
  // An open palette moves 0.25 to the left, from x = 6 to 5.75.
  EXPECT_NEAR(palettes[0]->transform()->localPosition().x, 6 - 0.25f, 1e-4) << "slid out";
  EXPECT_EQ(task->Get(), kRed);
  Tap(palettes[1]->gameObject());
  Seconds(0.25);
  // Nothing tapped the first palette again; opening the second one closed it.
  EXPECT_FALSE(ColourOf(0, 0)->gameObject()->activeSelf());
  EXPECT_NEAR(palettes[0]->transform()->localPosition().x, 6, 1e-4) << "back in";
  EXPECT_EQ(task->activePalette.get(), palettes[1].get());
  EXPECT_EQ(task->Get(), kYellow) << "its main colour";
}

}  // namespace
}  // namespace tasks_test
