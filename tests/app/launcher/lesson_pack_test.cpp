// The catalogue authors' lesson list: lookups by theme and id, points by title, sorting.
#include <gtest/gtest.h>

#include "app/launcher/lesson_pack.h"
#include "engine/core/log.h"

namespace {

using app::launcher::LessonInfo;
using app::launcher::LessonPack;

// The order of these calls matters. Lesson 103 goes in ahead of the two 101s, so the list starts
// unsorted, and the two lessons that share a title land at indices 1 and 2, where the points test
// reads them.
void Fill(LessonPack& pack) {
  pack.AddSubject({1, "Maths"});
  pack.AddTheme({10, 1, "Counting"});
  pack.AddLesson({103, 10, "Fruit", 2});
  pack.AddLesson({101, 10, "Count to five", 5});
  pack.AddLesson({101, 11, "Count to five", 3});  // the same id under another theme
}

TEST(LessonPack, LookupsTellThemeAndIdApart) {
  LessonPack pack;
  Fill(pack);
  EXPECT_TRUE(pack.HasSubject(1));
  EXPECT_FALSE(pack.HasSubject(10));
  EXPECT_TRUE(pack.HasTheme(10));
  EXPECT_FALSE(pack.HasTheme(1));
  struct Case {
    int theme, id;
    bool has;
    int unique;
  } cases[] = {{10, 101, true, 101}, {11, 101, true, 101}, {10, 103, true, 103}, {11, 103, false, 0}, {12, 101, false, 0}};
  // A lookup needs theme and id to match together. Lesson 103 exists, but only under theme 10, so
  // the pair 11/103 gives false and a unique id of 0, the same answer as for theme 12, which has
  // no lessons.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.theme) + "/" + std::to_string(c.id));
    EXPECT_EQ(pack.HasLesson(c.theme, c.id), c.has);
    EXPECT_EQ(pack.GetUniqueLessonId(c.theme, c.id), c.unique);
  }
}

TEST(LessonPack, PointsGoToTheFirstLessonOfThatTitleAndAnUnknownTitleChangesNothing) {
  LessonPack pack;
  Fill(pack);
  // Both lessons 101 carry this title. The first goes from 5 to 7 and the second keeps its 3.
  EXPECT_TRUE(pack.SetLessonMaxScore("Count to five", 7));
  EXPECT_EQ(pack.lessonsInfo[1].maxScore, 7);
  EXPECT_EQ(pack.lessonsInfo[2].maxScore, 3);
  EXPECT_EQ(pack.lessonsInfo[1].themeId, 10) << "the other fields are kept";

  engine::LogCapture log;
  EXPECT_FALSE(pack.SetLessonMaxScore("Nothing", 1));
  EXPECT_TRUE(log.ContainsSubstring("no lesson titled \"Nothing\""));
  // The maxima at this point are 2, 7 and 3, so a 1 could only have come from the failed call.
  for (const LessonInfo& l : pack.lessonsInfo) EXPECT_NE(l.maxScore, 1);
}

TEST(LessonPack, SortingOrdersByIdKeepingEqualIdsInPlaceAndClearEmptiesOneList) {
  LessonPack pack;
  Fill(pack);
  // Ids 103, 101, 101 become 101, 101, 103. The theme ids, 10 before 11, tell the equal ones apart
  // and show that their order held.
  pack.SortLessons();
  ASSERT_EQ(pack.lessonsInfo.size(), 3u);
  EXPECT_EQ(pack.lessonsInfo[0].id, 101);
  EXPECT_EQ(pack.lessonsInfo[0].themeId, 10);
  EXPECT_EQ(pack.lessonsInfo[1].themeId, 11);
  EXPECT_EQ(pack.lessonsInfo[2].id, 103);

  pack.ClearLessons();
  EXPECT_TRUE(pack.lessonsInfo.empty());
  EXPECT_EQ(pack.themesInfo.size(), 1u);
  pack.ClearThemes();
  pack.ClearSubjects();
  EXPECT_TRUE(pack.themesInfo.empty());
  EXPECT_TRUE(pack.subjectsInfo.empty());
}

}  // namespace
