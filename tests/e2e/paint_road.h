/*
 * Plays the art lessons by tapping their objects and comparing the colours or states that result.
 * Each Play method notes the player's row count, opens its lesson through StartTaskLesson, waits
 * until the scene is ready, then pairs a paint with a target in a loop. The scored lessons finish
 * in ExpectFinalSceneAndRows, while the palette and the shades lessons leave by the exit and
 * expect the count unchanged. The caller must already have brought the player to the launcher.
 * Taps depend on order: the paint is chosen first, and the piece tapped next takes it.
 */
#pragma once
// The art lessons played from the launcher: painting a flower, a house copied from its model,
// the palette fish with undo and redo, colouring a house and a tree, and a tractor laid out in
// tiles. Each opens from the Art category; the scored ones end on their final scene with one
// statistic in the local backend. Written once for the headless and the desktop host.
#include <cmath>
#include <algorithm>
#include <string>

#include "engine/render/sprite_renderer.h"
#include "games/tasks/colouring/coloring.h"
#include "games/tasks/colouring/coloring_parts.h"
#include "games/tasks/colouring/mazaika.h"
#include "games/tasks/paint/mosaic_color.h"
#include "games/tasks/paint/mosaic_piece.h"
#include "games/tasks/paint/paint_color.h"
#include "games/tasks/paint/paint_piece.h"
#include "games/tasks/paint/task_mosaic.h"
#include "games/tasks/paint/task_paint.h"
#include "games/tasks/palette/paint_pro_color.h"
#include "games/tasks/palette/paint_pro_palette.h"
#include "games/tasks/palette/paint_pro_piece.h"
#include "games/tasks/palette/paint_pro_step.h"
#include "games/tasks/palette/task_paint_pro.h"
#include "tests/e2e/task_games_road.h"

namespace e2e {

// These ids choose what StartTaskLesson opens, and the scored lessons hand the same id on to the
// check of the new statistic.
inline constexpr int kArtCategoryId = 32;
inline constexpr int kPaintLessonId = 641;
inline constexpr int kMosaicLessonId = 642;
inline constexpr int kPaletteLessonId = 643;
inline constexpr int kColouringLessonId = 644;
inline constexpr int kMosaicCopyLessonId = 645;
inline constexpr int kColouringShadesLessonId = 646;

// Road supplies the host, RoadFixture or DesktopRoad. It is a dependent base, so inherited members
// need a using declaration or this-> to be found.
template <class Road>
class PaintRoad : public TaskGamesRoad<Road> {
 protected:
  using Road::Frames;
  using Road::Page;
  using Road::PumpUntil;

  // The object must carry a SpriteRenderer itself, since the component is dereferenced without a
  // check.
  static engine::Color ColorOf(const engine::GameObject* g) { return g->GetComponent<engine::SpriteRenderer>()->color; }
  // Compares red, green and blue with a tolerance and ignores alpha. A channel of 0.500 matches
  // 0.505, but not 0.520.
  static bool Near(engine::Color a, engine::Color b) {
    return std::abs(a.r - b.r) < 0.01f && std::abs(a.g - b.g) < 0.01f && std::abs(a.b - b.b) < 0.01f;
  }
  void TapWorldAt(engine::Vector3 p) { this->TapAt(kl::test::ScreenPointOf(p)); }

  // Painting: each piece of the flower with the next paint; the last one ends the lesson.
  void PlayPaintLesson(int player) {
    const size_t before = this->backend->Statistics(player).size();
    games::tasks::TaskPaint* task = this->template StartTaskLesson<games::tasks::TaskPaint>(kArtCategoryId, kPaintLessonId, "Paint Lesson");
    ASSERT_NE(task, nullptr);
    // The reference tests false once the task is destroyed, which a raw pointer could not tell.
    // The loops check it before they go on.
    engine::Ref<games::tasks::TaskPaint> live(task);
    ASSERT_TRUE(PumpUntil([&live] { return live && live->activeColor; }, 600)) << "the first paint is picked by itself";
    std::vector<games::tasks::PaintColor*> paints = task->GetComponentsInChildren<games::tasks::PaintColor>();
    ASSERT_FALSE(paints.empty());
    // The list is copied, so the loop's bounds do not depend on the task's own list while the
    // lesson runs.
    const auto pieces = live->_checkPieces;
    ASSERT_GE(pieces.size(), 5u);
    for (size_t i = 0; i < pieces.size(); ++i) {
      ASSERT_TRUE(live);
      // The first paint is active already, so piece 0 needs no choice. Later pieces go round the
      // paints: with four of them, piece 5 takes paints[1].
      if (i > 0) this->TapWorld(paints[i % paints.size()]->gameObject());
      this->TapWorld(pieces[i]->gameObject());
      Frames(14);
      // The last piece is not inspected, because painting it ends the lesson and its object may no
      // longer be there.
      if (i + 1 < pieces.size()) {
        EXPECT_TRUE(pieces[i]->IsPainted) << pieces[i]->name();
        EXPECT_TRUE(Near(ColorOf(pieces[i]->gameObject()), paints[i % paints.size()]->GetColor())) << pieces[i]->name();
      }
      // With five pieces the picture is taken at index 2, after the third is painted.
      if (i == pieces.size() / 2) Page("half_painted");
    }
    this->ExpectFinalSceneAndRows(player, before, kPaintLessonId, {1});
  }

  // Mosaic: a check of the white house shows the hint; then every piece with its own paint.
  void PlayMosaicLesson(int player) {
    const size_t before = this->backend->Statistics(player).size();
    games::tasks::TaskMosaic* task = this->template StartTaskLesson<games::tasks::TaskMosaic>(kArtCategoryId, kMosaicLessonId, "Mosaic Lesson");
    ASSERT_NE(task, nullptr);
    engine::Ref<games::tasks::TaskMosaic> live(task);
    engine::GameObject* check = task->gameObject()->FindChild("Prompt")->FindChild("Check Button");
    ASSERT_NE(check, nullptr);
    // The hint is found by position, as the last child of the task's object, so adding a child
    // after it in the scene would break this lookup.
    engine::GameObject* hint = task->gameObject()->GetChild(task->gameObject()->childCount() - 1);
    Frames(40);
    this->Tap(check);
    EXPECT_TRUE(hint->activeSelf()) << "a wrong check shows the hint";
    Frames(50);
    Page("hint");
    // The hint has to be gone before any piece is tapped, and the row count is compared only then,
    // when the wrong check has run its course.
    ASSERT_TRUE(PumpUntil([hint] { return !hint->activeSelf(); }, 600)) << "the hint never went";
    EXPECT_EQ(this->backend->Statistics(player).size(), before) << "a wrong check posts nothing";
    const auto pieces = live->_checkPieces;
    for (size_t i = 0; i < pieces.size(); ++i) {
      // Pieces that are set from the start are not tapped. The skip also passes over the page
      // below, so "half_copied" is kept only if piece 1 has to be painted.
      if (pieces[i]->SetOnStart) continue;
      ASSERT_TRUE(pieces[i]->RequredColor);
      this->TapWorld(pieces[i]->RequredColor->gameObject());
      this->TapWorld(pieces[i]->gameObject());
      Frames(35);
      // Compares the paint object itself, not its shade, so another paint of the same colour would
      // not pass.
      EXPECT_EQ(pieces[i]->Color(), pieces[i]->RequredColor.get()) << pieces[i]->name();
      if (i == 1) Page("half_copied");
    }
    Page("copied");
    // Laying the last piece does not finish this lesson; the check button has to be tapped again.
    this->Tap(check);
    this->ExpectFinalSceneAndRows(player, before, kMosaicLessonId, {1});
  }

  // Palette painting: the fish painted from two palettes, a step undone and redone, then the
  // exit control; the task posts nothing.
  void PlayPaletteLesson(int player) {
    const size_t before = this->backend->Statistics(player).size();
    games::tasks::TaskPaintPro* task = this->template StartTaskLesson<games::tasks::TaskPaintPro>(kArtCategoryId, kPaletteLessonId, "Palette Lesson");
    ASSERT_NE(task, nullptr);
    engine::Ref<games::tasks::TaskPaintPro> live(task);
    ASSERT_TRUE(PumpUntil([&live] { return live && live->activePalette; }, 600)) << "the first palette opens by itself";
    std::vector<games::tasks::PaintProPalette*> palettes = task->GetComponentsInChildren<games::tasks::PaintProPalette>();
    std::vector<games::tasks::PaintProPiece*> pieces = task->GetComponentsInChildren<games::tasks::PaintProPiece>();
    ASSERT_GE(palettes.size(), 2u);
    ASSERT_GE(pieces.size(), 3u);
    Frames(20);
    for (size_t i = 0; i < pieces.size(); ++i) {
      // Palette and colour both follow the piece index. With two palettes of three colours, piece
      // 3 takes palettes[1] and its colour 0. A palette without colours would make the modulo
      // below divide by zero.
      auto* palette = palettes[i % palettes.size()];
      // The palette is tapped only when it is not the active one, then given frames to open before
      // a colour in it is tapped.
      if (live->activePalette.get() != palette) {
        this->TapWorld(palette->gameObject());
        Frames(20);
      }
      auto* colour = palette->_colors[i % palette->_colors.size()].get();
      this->TapWorld(colour->gameObject());
      this->TapWorld(pieces[i]->gameObject());
      Frames(20);
      EXPECT_TRUE(Near(ColorOf(pieces[i]->gameObject()), colour->color)) << pieces[i]->name();
      if (i == 1) Page("painting");
    }
    // One remembered step for each piece shows that choosing palettes and colours adds no steps,
    // so the single undo below concerns the last piece.
    EXPECT_EQ(live->_prev.size(), pieces.size());
    const engine::Color last = ColorOf(pieces.back()->gameObject());
    this->TapWorld(live->prevStep->gameObject());
    Frames(20);
    // The last piece was painted once, so undoing that stroke brings back white rather than an
    // earlier colour.
    EXPECT_TRUE(Near(ColorOf(pieces.back()->gameObject()), engine::Color::white())) << "undone";
    Page("undone");
    this->TapWorld(live->nextStep->gameObject());
    Frames(20);
    EXPECT_TRUE(Near(ColorOf(pieces.back()->gameObject()), last)) << "redone";
    Page("redone");
    this->ExitToTheLauncher();
    Frames(30);
    EXPECT_EQ(this->backend->Statistics(player).size(), before) << "palette painting posts nothing";
  }

  // Colouring: a tap before any crayon paints nothing; every region with a crayon, one stroke
  // undone and redone; the last white region ends the lesson.
  void PlayColouringLesson(int player) {
    const size_t before = this->backend->Statistics(player).size();
    games::tasks::Coloring* coloring = this->template StartTaskLesson<games::tasks::Coloring>(kArtCategoryId, kColouringLessonId, "Colouring Lesson");
    ASSERT_NE(coloring, nullptr);
    engine::Ref<games::tasks::Coloring> live(coloring);
    // The crayons are searched from the parent, because they do not have to sit beneath the object
    // that holds Coloring.
    std::vector<games::tasks::BrushAnimation*> crayons =
        coloring->gameObject()->parent()->GetComponentsInChildren<games::tasks::BrushAnimation>();
    ASSERT_GE(crayons.size(), 3u);
    const auto regions = live->_setColors;
    ASSERT_GE(regions.size(), 3u);
    Frames(20);
    this->TapWorld(regions[0]->gameObject());
    EXPECT_TRUE(Near(ColorOf(regions[0]->gameObject()), engine::Color::white())) << "no crayon yet";
    for (size_t i = 0; i < regions.size(); ++i) {
      ASSERT_TRUE(live);
      auto* crayon = crayons[i % crayons.size()];
      this->TapWorld(crayon->gameObject());
      // Undo and redo are tried just before the last region, while there are strokes to take back
      // and the lesson is still running. With five regions this happens at i = 4 and concerns
      // regions[3].
      if (i + 1 == regions.size()) {
        // Undo and redo the stroke before, then the last region.
        this->TapWorld(coloring->gameObject()->parent()->GetChild(3));
        EXPECT_TRUE(Near(ColorOf(regions[i - 1]->gameObject()), engine::Color::white())) << "undone";
        Page("undone");
        this->TapWorld(coloring->gameObject()->parent()->GetChild(4));
        // Only a colour other than white is asked for here; the exact crayon colour was compared
        // when the region was first painted.
        EXPECT_FALSE(Near(ColorOf(regions[i - 1]->gameObject()), engine::Color::white())) << "redone";
      }
      this->TapWorld(regions[i]->gameObject());
      Frames(6);
      if (i + 1 < regions.size())
        EXPECT_TRUE(Near(ColorOf(regions[i]->gameObject()), ColorOf(crayon->gameObject()))) << regions[i]->name();
      if (i == regions.size() / 2) Page("half_coloured");
    }
    this->ExpectFinalSceneAndRows(player, before, kColouringLessonId, {1});
  }

  // Colouring with shades: a crayon shows its shades and hides the shades of the crayon before;
  // a shade paints; nothing ends the lesson, and leaving it posts nothing.
  void PlayColouringShadesLesson(int player) {
    const size_t before = this->backend->Statistics(player).size();
    games::tasks::Coloring* coloring =
        this->template StartTaskLesson<games::tasks::Coloring>(kArtCategoryId, kColouringShadesLessonId, "Colouring Shades Lesson");
    ASSERT_NE(coloring, nullptr);
    engine::Ref<games::tasks::Coloring> live(coloring);
    EXPECT_FALSE(live->_easyMode) << "crayons with shades colour freely";
    std::vector<games::tasks::BrushAnimation*> crayons =
        coloring->gameObject()->parent()->GetComponentsInChildren<games::tasks::BrushAnimation>();
    ASSERT_GE(crayons.size(), 2u);
    const auto regions = live->_setColors;
    ASSERT_GE(regions.size(), 2u);
    Frames(20);
    // A crayon's shades are its direct children, in scene order.
    auto shades = [](games::tasks::BrushAnimation* crayon) {
      std::vector<engine::GameObject*> out;
      for (const auto& c : crayon->gameObject()->children()) out.push_back(c.get());
      return out;
    };
    // True when all the objects are active, and also for an empty list. A crayon without children
    // would therefore fail the check below that its shades are hidden.
    auto shown = [](const std::vector<engine::GameObject*>& list) {
      return std::all_of(list.begin(), list.end(), [](engine::GameObject* g) { return g->activeSelf(); });
    };
    for (auto* crayon : crayons) EXPECT_FALSE(shown(shades(crayon))) << "no shades before a crayon is chosen";
    for (size_t i = 0; i < regions.size(); ++i) {
      ASSERT_TRUE(live);
      auto* crayon = crayons[i % crayons.size()];
      this->TapWorld(crayon->gameObject());
      Frames(6);
      const auto own = shades(crayon);
      ASSERT_EQ(own.size(), 3u);
      EXPECT_TRUE(shown(own)) << crayon->name() << " shows its shades";
      // The crayon before is found with the same modulo. With two crayons and i = 2, crayon 0 is
      // chosen and crayon 1 must have hidden its shades.
      if (i > 0 && crayons.size() > 1)
        EXPECT_FALSE(shown(shades(crayons[(i - 1) % crayons.size()]))) << "the crayon before hides its shades";
      // The shade index goes round the three, so region 4 is painted with shade 1.
      engine::GameObject* shade = own[i % 3];
      if (i == 0) Page("shades_shown");
      this->TapWorld(shade);
      this->TapWorld(regions[i]->gameObject());
      Frames(6);
      EXPECT_TRUE(Near(ColorOf(regions[i]->gameObject()), ColorOf(shade))) << regions[i]->name() << " in " << shade->name();
      if (i == regions.size() / 2) Page("half_coloured_in_shades");
    }
    // These frames give an outro time to appear, so that finding none afterwards means something.
    Frames(60);
    Page("coloured_in_shades");
    EXPECT_EQ(engine::GameObject::Find("Canvas/Outro"), nullptr) << "colouring with shades never ends by itself";
    this->ExitToTheLauncher();
    Frames(30);
    EXPECT_EQ(this->backend->Statistics(player).size(), before) << "free colouring posts nothing";
  }

  // Mosaic copy: an empty grid checked shows the wrong sign; then every coloured model cell
  // copied with the paint of its colour, and the check ends the lesson.
  void PlayMosaicCopyLesson(int player) {
    const size_t before = this->backend->Statistics(player).size();
    games::tasks::MazaikaManager* manager = this->template StartTaskLesson<games::tasks::MazaikaManager>(kArtCategoryId, kMosaicCopyLessonId, "Mosaic Copy Lesson");
    ASSERT_NE(manager, nullptr);
    engine::Ref<games::tasks::MazaikaManager> live(manager);
    engine::GameObject* root = manager->gameObject()->parent();
    engine::GameObject* check = root->FindChild("Prompt")->FindChild("Check Button");
    ASSERT_NE(check, nullptr);
    std::vector<games::tasks::MazaikaColorCellController*> paints = root->GetComponentsInChildren<games::tasks::MazaikaColorCellController>();
    Frames(90);  // the check button listens a second after it shows
    this->Tap(check);
    EXPECT_TRUE(live->wrong->activeSelf()) << "an empty grid is wrong";
    Frames(40);
    Page("wrong");
    // Cells are tapped only after the wrong sign has gone and gameIsEnd is false again, so the
    // failed check no longer holds the game.
    ASSERT_TRUE(PumpUntil([&live] { return live && !live->wrong->activeSelf() && !live->gameIsEnd; }, 600));
    // The two lists are matched by index: cell i of the player's grid has to take the colour of
    // cell i of the model.
    const auto mine = live->mazaikaCellControllers1;
    const auto model = live->mazaikaCellControllers2;
    ASSERT_EQ(mine.size(), model.size());
    for (size_t i = 0; i < mine.size(); ++i) {
      const engine::Color want = model[i]->currentColor;
      // Cells that already match, such as blank ones, need no paint. If the middle cell is one of
      // them, the "half_laid" page is not taken.
      if (Near(want, mine[i]->currentColor)) continue;
      games::tasks::MazaikaColorCellController* paint = nullptr;
      // The search runs through all the paints, so if two match the wanted colour the last one is
      // used.
      for (auto* p : paints)
        if (Near(p->cellColor, want)) paint = p;
      ASSERT_NE(paint, nullptr) << "no paint for cell " << i;
      this->TapWorld(paint->gameObject());
      this->TapWorld(mine[i]->gameObject());
      EXPECT_TRUE(Near(mine[i]->currentColor, want));
      if (i == mine.size() / 2) Page("half_laid");
    }
    Frames(10);
    Page("laid");
    this->Tap(check);
    this->ExpectFinalSceneAndRows(player, before, kMosaicCopyLessonId, {1});
  }
};

}  // namespace e2e
