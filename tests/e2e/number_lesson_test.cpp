// A returning player plays the number lessons 1 to 5 from the launcher, headless and in a
// desktop window with a picture of every scene.
#include <string>

#include "tests/e2e/desktop_road.h"
#include "tests/e2e/number_lesson_road.h"

namespace e2e {
namespace {

using NumberLessons = NumberLessonRoad<RoadFixture>;
// One number a test: five numbers with pictures in one test ran too long under the sanitizers.
class DesktopNumberLesson : public NumberLessonRoad<DesktopRoad>, public ::testing::WithParamInterface<int> {};

TEST_F(NumberLessons, NumbersOneToFivePlayedThroughTheirFourScenes) {
  const int player = this->ReturningPlayerToTheLauncher("numbers_kid");
  ASSERT_GT(player, 0);
  for (int n = 1; n <= 5; ++n) PlayNumberLesson(player, n);
}

TEST_P(DesktopNumberLesson, PlayedWithAPictureOfEveryScene) {
  const int player = this->ReturningPlayerToTheLauncher("numbers_kid");
  ASSERT_GT(player, 0);
  PlayNumberLesson(player, GetParam());
  ExpectDistinctPictures(window.pages.size());
}

INSTANTIATE_TEST_SUITE_P(OneToFive, DesktopNumberLesson, ::testing::Range(1, 6),
                         [](const ::testing::TestParamInfo<int>& info) { return "Number" + std::to_string(info.param); });

}  // namespace
}  // namespace e2e
