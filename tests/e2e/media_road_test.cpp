// The media library from the launcher: a film list scrolled, a film played, skipped and closed
// at its end; a serial's episode; an audiobook's track downloaded and played.
#include "tests/e2e/road_fixture.h"

namespace e2e {
namespace {

TEST_F(RoadFixture, MediaLibraryFilmSerialAndAudiobookPlayed) {
  UseTheShippedCatalogue();
  ASSERT_GT(ReturningPlayerToTheLauncher("media-kid"), 0);
  MediaRoad();
  EXPECT_EQ(Launcher()->currentViewState, app::launcher::ViewState::CategoryList);
}

}  // namespace
}  // namespace e2e
