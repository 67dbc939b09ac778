// A returning player plays each art lesson from the launcher, headless and in a desktop window
// whose pages are kept as pictures.
#include "tests/e2e/desktop_road.h"
#include "tests/e2e/paint_road.h"

namespace e2e {
namespace {

using ArtLessons = PaintRoad<RoadFixture>;

// Each headless test signs in a player under its own name, and the assertion on the id ends the
// test before a lesson is opened with an id that is not positive.
TEST_F(ArtLessons, PaintLessonPlayedToItsFinalScene) {
  const int player = this->ReturningPlayerToTheLauncher("paint_kid");
  ASSERT_GT(player, 0);
  PlayPaintLesson(player);
}

TEST_F(ArtLessons, MosaicLessonPlayedToItsFinalScene) {
  const int player = this->ReturningPlayerToTheLauncher("mosaic_kid");
  ASSERT_GT(player, 0);
  PlayMosaicLesson(player);
}

// The palette lesson is left by the exit control and expects no new statistic, unlike the paint
// and mosaic lessons, which wait for a final scene and a row.
TEST_F(ArtLessons, PaletteLessonPaintedUndoneRedoneAndLeft) {
  const int player = this->ReturningPlayerToTheLauncher("palette_kid");
  ASSERT_GT(player, 0);
  PlayPaletteLesson(player);
}

TEST_F(ArtLessons, ColouringLessonPlayedToItsFinalScene) {
  const int player = this->ReturningPlayerToTheLauncher("colouring_kid");
  ASSERT_GT(player, 0);
  PlayColouringLesson(player);
}

TEST_F(ArtLessons, ColouringShadesLessonColouredFreelyAndLeft) {
  const int player = this->ReturningPlayerToTheLauncher("shades_kid");
  ASSERT_GT(player, 0);
  PlayColouringShadesLesson(player);
}

TEST_F(ArtLessons, MosaicCopyLessonPlayedToItsFinalScene) {
  const int player = this->ReturningPlayerToTheLauncher("mosaic_copy_kid");
  ASSERT_GT(player, 0);
  PlayMosaicCopyLesson(player);
}

using DesktopArtLessons = PaintRoad<DesktopRoad>;

// Three lessons share one player. Each counts the player's rows as it starts, so rows left by the
// paint and mosaic lessons do not upset the palette lesson's check that nothing was added.
TEST_F(DesktopArtLessons, PaintMosaicAndPaletteLessonsWithPictures) {
  const int player = this->ReturningPlayerToTheLauncher("desktop_art_kid");
  ASSERT_GT(player, 0);
  PlayPaintLesson(player);
  PlayMosaicLesson(player);
  PlayPaletteLesson(player);
}

TEST_F(DesktopArtLessons, ColouringAndMosaicCopyLessonsWithPictures) {
  const int player = this->ReturningPlayerToTheLauncher("desktop_art_kid2");
  ASSERT_GT(player, 0);
  // A fatal assertion inside a Play method returns only from that method, so the later lessons are
  // still attempted.
  PlayColouringLesson(player);
  PlayColouringShadesLesson(player);
  PlayMosaicCopyLesson(player);
}

}  // namespace
}  // namespace e2e
