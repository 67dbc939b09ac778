// Colouring and mosaic copy with scripted taps: the topmost region takes the colour, undo and
// redo, the flat palette's end (once), sub-palettes under brushes; the copy judged cell by cell
// by colour distance behind a check button that wakes late and checks one at a time.
#include "engine/content/resources.h"
#include "engine/core/log.h"
#include "engine/physics/colliders_2d.h"
#include "engine/ui/button.h"
#include "frameworks/tasks/task_parent.h"
#include "games/tasks/colouring/coloring.h"
#include "games/tasks/colouring/coloring_parts.h"
#include "games/tasks/colouring/mazaika.h"
#include "task_fixture.h"

namespace tasks_test {
namespace {

using games::tasks::Coloring;
using games::tasks::MazaikaCellController;
using games::tasks::MazaikaColorCellController;
using games::tasks::MazaikaManager;

// The first three are paints that differ clearly from each other and from white. White is what a
// new region shows, so it serves as the start colour in these tests.
const engine::Color kRed{0.9f, 0.2f, 0.2f, 1};
const engine::Color kBlue{0.2f, 0.4f, 0.9f, 1};
const engine::Color kGreen{0.3f, 0.8f, 0.3f, 1};
const engine::Color kWhite = engine::Color::white();

// The object must have a SpriteRenderer, since the result of GetComponent is used without a null
// check.
engine::Color ColorOf(const engine::GameObject* g) { return g->GetComponent<engine::SpriteRenderer>()->color; }

// Fixture for the colouring lesson. Build makes a picture of three regions and a palette, and the
// tests then work through taps at places that depend on the regions' sizes and order.
class Colouring : public TaskFixture {
 protected:
  // Root (its own TaskParent) > [Picture, Palette, Shown colour, Undo, Redo]. Regions: a wall
  // at the left, a roof at the right and a window drawn over the roof's middle. The flat
  // palette's brushes are swatches themselves; `subPalettes` puts two colours under each brush.
  void Build(const std::vector<engine::Color>& brushColors, bool subPalettes = false) {
    // Inactive until the end of Build, so Coloring starts with its regions, palette and buttons
    // already there.
    root = Make("Colouring", nullptr, {}, false);
    auto* parentTask = root->AddComponent<frameworks::tasks::TaskParent>();
    parentTask->randomHolder.randoms.clear();
    parentTask->fadeGame = true;
    picture = Make("Picture", root);
    // The wall covers x from -4 to -2, the roof x from 1 to 3 and the window x from 1.6 to 2.4.
    // The window lies inside the roof and has the higher sorting order, so a tap on the roof's
    // centre reaches the window instead.
    wall = Region("Wall", {-3, 0, 0}, 2, 1);
    roof = Region("Roof", {2, 0, 0}, 2, 1);
    window = Region("Window", {2, 0, 0}, 0.8f, 3);
    engine::GameObject* palette = Make("Palette", root);
    for (size_t i = 0; i < brushColors.size(); ++i) {
      engine::GameObject* brush = Make("Brush", palette, {-3.f + 1.5f * static_cast<float>(i), -3.5f, 0});
      auto* sprite = brush->AddComponent<engine::SpriteRenderer>();
      sprite->color = brushColors[i];
      sprite->sprite = engine::Resources::Load<engine::Sprite>("Tasks/Art/Star");
      brushes.push_back(brush);
      if (!subPalettes) continue;
      for (int c = 0; c < 2; ++c) {
        // Swatches start hidden, to be shown by a tap on their brush. Child 0 has the brush's own
        // colour and child 1 is green, which is how the tests pick them.
        engine::GameObject* swatch = Make("Swatch", brush, {-0.5f + 1.f * static_cast<float>(c), 1.5f, 0}, false);
        auto* s = swatch->AddComponent<engine::SpriteRenderer>();
        s->sprite = sprite->sprite;
        s->color = c == 0 ? brushColors[i] : kGreen;
      }
    }
    shown = Make("Shown", root, {5, -3.5f, 0});
    Make("Undo", root, {6, 3, 0})->AddComponent<engine::SpriteRenderer>()->sprite = engine::Resources::Load<engine::Sprite>("Tasks/Art/Star");
    Make("Redo", root, {7.5f, 3, 0})->AddComponent<engine::SpriteRenderer>()->sprite = engine::Resources::Load<engine::Sprite>("Tasks/Art/Star");
    // Coloring is handed the sprite that shows the picked colour but not the palette, Undo or
    // Redo, so keep their names and their order under the root.
    coloring = picture->AddComponent<Coloring>();
    coloring->randomHolder.randoms.clear();
    coloring->selectedColor = shown->AddComponent<engine::SpriteRenderer>();
    root->SetActive(true);
    Seconds(0.1);
  }
  // The sorting order decides which of two overlapping regions takes a tap; the box collider is
  // what makes the region tappable at all.
  engine::GameObject* Region(const std::string& name, engine::Vector3 pos, float size, int order) {
    engine::GameObject* g = Make(name, picture, pos);
    g->AddComponent<engine::SpriteRenderer>()->sortingOrder = order;
    g->AddComponent<engine::BoxCollider2D>()->setSize({size, size});
    return g;
  }
  // Child 3 is Undo and child 4 is Redo, counted in the order Build makes them: Picture, Palette,
  // Shown, Undo, Redo. Another object made before them would make these helpers tap the wrong one.
  void Undo() { Tap(root->GetChild(3)); }
  void Redo() { Tap(root->GetChild(4)); }

  engine::GameObject* root = nullptr;
  engine::GameObject* picture = nullptr;
  engine::GameObject* wall = nullptr;
  engine::GameObject* roof = nullptr;
  engine::GameObject* window = nullptr;
  engine::GameObject* shown = nullptr;
  std::vector<engine::GameObject*> brushes;
  Coloring* coloring = nullptr;
};

// One long session: painting, undo and redo, then the last white region filled, which ends the
// lesson. The order matters, since each step builds on the stacks and colours the earlier ones
// left.
TEST_F(Colouring, TheTopmostRegionTakesTheColourUndoRedoAndTheLastStartColourEndsTheLessonOnce) {
  SignIn();
  Build({kRed, kBlue});
  EXPECT_TRUE(coloring->_easyMode);
  ASSERT_EQ(coloring->_setColors.size(), 3u);
  Tap(wall);
  EXPECT_EQ(ColorOf(wall), kWhite) << "no colour picked yet";

  Tap(brushes[0]);
  EXPECT_EQ(ColorOf(shown), kRed);
  TapAtWorld({2, 0, 0});  // window over the roof
  EXPECT_EQ(ColorOf(window), kRed);
  EXPECT_EQ(ColorOf(roof), kWhite) << "the region under a higher one is out of reach there";
  // Recording this tap would give a second undo step that changes nothing on screen.
  Tap(window);  // the colour it has already: nothing recorded
  EXPECT_EQ(coloring->_undoStack.size(), 1u);

  Undo();
  EXPECT_EQ(ColorOf(window), kWhite);
  EXPECT_EQ(coloring->_redoStack.size(), 1u);
  // The window is white again, so this is a new stroke. The Undo and Redo after it must take the
  // red away and bring it back.
  Tap(window);  // white region, red colour: a stroke, but first redo
  Undo();
  Redo();
  EXPECT_EQ(ColorOf(window), kRed);
  // Leaves the window white and one stroke waiting in redo, which the blue stroke on the roof then
  // has to clear.
  Undo();
  Tap(brushes[1]);
  // 2.8 is within the roof's 1 to 3 but past the window's edge at 2.4, and 0.8 is above the
  // window's top at 0.4.
  TapAtWorld({2.8f, 0.8f, 0});  // the roof's corner, off the window
  EXPECT_EQ(ColorOf(roof), kBlue);
  EXPECT_TRUE(coloring->_redoStack.empty()) << "a new stroke clears redo";
  Tap(window);
  EXPECT_EQ(LessonStatistic::Score, 0);
  // The roof and the window are blue by now, so the wall is the last region showing the start
  // colour.
  Tap(wall);
  auto rows = Rows(1);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].score, 1);
  EXPECT_TRUE(rows[0].isRight);
  EXPECT_FALSE(root->activeSelf()) << "the root's final scene";

  // Showing the root again makes the regions tappable, so the wall staying blue is due to the
  // finished lesson and not to a hidden picture.
  root->SetActive(true);
  Tap(brushes[0]);
  Tap(wall);
  EXPECT_EQ(ColorOf(wall), kBlue) << "nothing is painted after the end";
  EXPECT_EQ(Rows(2).size(), 1u) << "posted once";
}

// White is also a brush here. In the end the wall and the window are red and the roof is white,
// and the lesson must go on: what counts is the colour shown, not whether a region was touched.
TEST_F(Colouring, ARegionPaintedWithTheStartColourStillCountsAsUnpainted) {
  Build({kRed, kWhite});
  // Green also makes the later white tap a real change; on a roof that was already white it would
  // be ignored.
  roof->GetComponent<engine::SpriteRenderer>()->color = kGreen;  // only the wall's white is the start colour
  Tap(brushes[0]);
  Tap(wall);
  Tap(brushes[1]);
  TapAtWorld({2.8f, 0.8f, 0});
  EXPECT_EQ(ColorOf(roof), kWhite);
  Tap(brushes[0]);
  Tap(window);
  EXPECT_EQ(ColorOf(window), kRed);
  EXPECT_FALSE(coloring->TaskChecker()) << "the roof shows the start colour";
  Seconds(1);
  EXPECT_TRUE(root->activeSelf());
  EXPECT_EQ(LessonStatistic::Score, 0);
}

// At opacity 0.4 white is not equal to full white if all four channels are compared. The start
// colour must be recognised by red, green and blue, or untouched regions would count as painted
// and end the lesson during a fade.
TEST_F(Colouring, RegionsHalfFadedInStillShowTheirStartColour) {
  Build({kRed});
  for (engine::GameObject* g : {wall, roof, window}) g->GetComponent<engine::SpriteRenderer>()->color = kWhite.WithAlpha(0.4f);
  Tap(brushes[0]);
  Tap(wall);
  EXPECT_EQ(ColorOf(wall), kRed.WithAlpha(0.4f)) << "the fade keeps its opacity";
  EXPECT_FALSE(coloring->TaskChecker()) << "the roof and the window are still white";
  Seconds(1.5);
  EXPECT_TRUE(root->activeSelf());
}

// Colours under the brushes switch easy mode off. Every region gets painted and TaskChecker
// agrees, yet the lesson stays open.
TEST_F(Colouring, BrushesShowTheirOwnSubPaletteAndFreeColouringNeverEnds) {
  Build({kRed, kBlue}, true);
  EXPECT_FALSE(coloring->_easyMode);
  engine::GameObject* redGreen = brushes[0]->GetChild(1);
  engine::GameObject* blueSwatch = brushes[1]->GetChild(0);
  Tap(brushes[0]);
  Seconds(0.1);
  EXPECT_TRUE(redGreen->activeSelf());
  EXPECT_FALSE(blueSwatch->activeSelf());
  Tap(redGreen);
  EXPECT_EQ(ColorOf(shown), kGreen);
  Tap(brushes[1]);
  Seconds(0.1);
  EXPECT_FALSE(redGreen->activeSelf()) << "the other brush's colours hide";
  EXPECT_TRUE(blueSwatch->activeSelf());
  EXPECT_NEAR(brushes[0]->transform()->localScale().x, 1.f, 1e-3) << "the brush left goes back to its size";
  Tap(blueSwatch);
  for (engine::GameObject* g : {wall, window}) Tap(g);
  // The roof has to be tapped at its corner, because a tap at its centre would paint the window
  // again.
  TapAtWorld({2.8f, 0.8f, 0});
  EXPECT_TRUE(coloring->TaskChecker());
  Seconds(2);
  EXPECT_TRUE(root->activeSelf()) << "with sub-palettes nothing ends the lesson";
  EXPECT_EQ(LessonStatistic::Score, 0);
}

// Fixture for copying a mosaic. `cells` holds the grid cells the child paints, in the same order
// as the model's colours, so `cells[i]` is compared with `model[i]`.
class MosaicCopy : public TaskFixture {
 protected:
  // Root (TaskParent) > [Manager, Grid, Model, Swatches..., Check, Wrong]. The model's cells
  // are not tappable; every grid cell starts white.
  void Build(const std::vector<engine::Color>& model, const std::vector<engine::Color>& swatchColors) {
    root = Make("Mosaic Copy", nullptr, {}, false);
    auto* parentTask = root->AddComponent<frameworks::tasks::TaskParent>();
    parentTask->randomHolder.randoms.clear();
    parentTask->fadeGame = true;
    engine::GameObject* managerObject = Make("Manager", root);
    engine::GameObject* grid = Make("Grid", root, {-3, 0, 0});
    engine::GameObject* modelGrid = Make("Model", root, {3, 0, 0});
    for (size_t i = 0; i < model.size(); ++i) {
      // Four cells stand at -1.5, -0.5, 0.5 and 1.5 around the centre of their grid. Grid and
      // model use the same places and are filled in the same loop, which keeps their cells paired
      // by order.
      const engine::Vector3 at{static_cast<float>(i) - 1.5f, 0, 0};
      cells.emplace_back(Tappable("Cell", grid, at, 0.9f)->AddComponent<MazaikaCellController>());
      engine::GameObject* m = Make("Cell", modelGrid, at);
      m->AddComponent<engine::SpriteRenderer>()->color = model[i];
      m->AddComponent<MazaikaCellController>();
    }
    for (size_t i = 0; i < swatchColors.size(); ++i) {
      engine::GameObject* g = Tappable("Swatch", root, {-3.f + 1.5f * static_cast<float>(i), -3, 0});
      auto* swatch = g->AddComponent<MazaikaColorCellController>();
      swatch->cellColor = swatchColors[i];
      swatches.push_back(g);
    }
    engine::GameObject* check = Make("Check", root, {4, -3, 0});
    button = check->AddComponent<engine::Button>();
    check->AddComponent<games::tasks::CheckMazaikaAnswer>();
    wrong = Make("Wrong", root, {0, 3, 0}, false);
    wrong->AddComponent<engine::SpriteRenderer>();
    // Added while the root is still inactive, so both grids and the wrong sign are set before the
    // manager gathers its cells.
    manager = managerObject->AddComponent<MazaikaManager>();
    manager->t1 = grid->transform();
    manager->t2 = modelGrid->transform();
    manager->wrong = wrong;
    root->SetActive(true);
  }
  // Calls the click handlers directly, so a press gets through even when the button is hidden.
  // Whatever ignores a press in these tests is therefore the answer code and not the button.
  void Press() { button->onClick.Invoke(); }

  engine::GameObject* root = nullptr;
  engine::GameObject* wrong = nullptr;
  engine::Button* button = nullptr;
  MazaikaManager* manager = nullptr;
  std::vector<engine::Ref<MazaikaCellController>> cells;
  std::vector<engine::GameObject*> swatches;
};

// Takes the check button through its states: too early, wrong, busy with the wrong sign, right,
// and finished.
TEST_F(MosaicCopy, ACopyWithinTheColourDistanceEndsTheLessonAndAWrongOneFlashesTheSign) {
  SignIn();
  // Off by 0.05 in red and in green: the distance is the root of 0.005, about 0.07, which is
  // within the limit of 0.1.
  const engine::Color nearRed{kRed.r - 0.05f, kRed.g + 0.05f, kRed.b, 1};
  Build({kRed, kWhite, kBlue, kRed}, {nearRed, kBlue});
  Seconds(0.1);
  EXPECT_EQ(MazaikaManager::Instance.get(), manager);
  EXPECT_EQ(ColorOf(swatches[0]), nearRed) << "a swatch paints itself with its colour";
  Press();
  EXPECT_FALSE(wrong->activeSelf()) << "the button is not live for its first second";
  EXPECT_FALSE(manager->gameIsEnd);
  Seconds(1.1);

  // Cell 3 has a red model, so leaving it white is what makes the first real check fail. Cell 1
  // has a white model and is right without being touched.
  Tap(cells[3]->gameObject());
  EXPECT_EQ(ColorOf(cells[3]->gameObject()), kWhite) << "before any swatch, a cell is painted white";
  Tap(swatches[0]);
  Tap(cells[0]->gameObject());
  Tap(swatches[1]);
  Tap(cells[2]->gameObject());
  Press();
  EXPECT_TRUE(wrong->activeSelf()) << "the last cell is still white";
  EXPECT_EQ(LessonStatistic::Score, 0);
  Tap(swatches[0]);
  Tap(cells[3]->gameObject());
  // The copy is correct by now, so a check run here would end the lesson; gameIsEnd staying false
  // shows that the press was dropped.
  Press();  // ignored while the wrong sign runs
  EXPECT_FALSE(manager->gameIsEnd);
  Seconds(3.2);
  EXPECT_FALSE(wrong->activeSelf());

  Press();
  EXPECT_TRUE(manager->gameIsEnd);
  auto rows = Rows(1);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].score, 1);
  EXPECT_TRUE(rows[0].isRight);
  EXPECT_FALSE(button->gameObject()->activeSelf());
  EXPECT_FALSE(root->activeSelf());
  // The button is already hidden, but Press still reaches the handlers, which must not post a
  // second time.
  Press();
  EXPECT_EQ(Rows(2).size(), 1u) << "posted once";
}

// Distance is taken over red, green, blue and alpha together. One channel off by 0.12 fails, and
// so do four channels off by 0.06, since 0.06 times the root of 4 is also 0.12.
TEST_F(MosaicCopy, CellsMatchWithinADistanceOfOneTenth) {
  struct Case {
    engine::Color painted;
    bool equal;
  };
  const engine::Color model{0.5f, 0.5f, 0.5f, 1};
  // The cases at 0.1 must match although float rounding can put the computed distance a hair above
  // it, so a strict comparison without tolerance could fail them.
  const Case cases[] = {
      {{0.5f, 0.5f, 0.5f, 1}, true},
      {{0.55f, 0.45f, 0.55f, 0.95f}, true},  // 0.05 on each of four channels: distance 0.1
      {{0.4f, 0.5f, 0.5f, 1}, true},
      {{0.38f, 0.5f, 0.5f, 1}, false},
      {{0.45f, 0.45f, 0.45f, 0.95f}, true},
      {{0.44f, 0.44f, 0.44f, 0.94f}, false},
  };
  Build({model}, {});
  Seconds(0.1);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.painted.r << "," << c.painted.g << "," << c.painted.b << "," << c.painted.a);
    // A matching case leaves gameIsEnd true, so it is cleared before each case, or a following
    // mismatch would look like a match.
    manager->gameIsEnd = false;
    // Sets the colour that is judged without a tap or a swatch, and CheckAnswer is called
    // directly, so the button's waiting times play no part.
    cells[0]->currentColor = c.painted;
    manager->CheckAnswer();
    EXPECT_EQ(manager->gameIsEnd, c.equal);
  }
}

// The grid loses one of its two cells and the remaining one is painted correctly. Judging just the
// cells that are there would call the copy right, so the difference in size alone has to rule it
// out.
TEST_F(MosaicCopy, AGridOfAnotherSizeThanItsModelIsLoggedAndNeverRight) {
  Build({kRed, kBlue}, {kRed});
  engine::LogCapture log;
  engine::Destroy(cells[1]->gameObject());
  // Lets the destroyed cell leave the grid before the manager counts again.
  Seconds(0.1);
  manager->Awake();  // gathered again with one cell short
  EXPECT_TRUE(log.ContainsSubstring("cannot be copied"));
  cells[0]->currentColor = kRed;
  manager->CheckAnswer();
  EXPECT_FALSE(manager->gameIsEnd);
}

}  // namespace
}  // namespace tasks_test
