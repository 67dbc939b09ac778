/*
 * Searches and edits flat lists of subjects, themes and lessons that are linked by id. Each search
 * runs from the front, so the first of several matches answers. The Add methods check nothing, so
 * keeping entries unique is up to callers, who can ask the Has methods first.
 */
#include "app/launcher/lesson_pack.h"

#include <algorithm>

#include "engine/core/log.h"

namespace app::launcher {

KL_REGISTER(LessonPack)

bool LessonPack::HasSubject(int subjectId) const {
  return std::any_of(subjectsInfo.begin(), subjectsInfo.end(), [subjectId](const SubjectInfo& s) { return s.id == subjectId; });
}

bool LessonPack::HasTheme(int themeId) const {
  return std::any_of(themesInfo.begin(), themesInfo.end(), [themeId](const ThemeInfo& t) { return t.id == themeId; });
}

// Theme and id identify a lesson together: with only id 3 of theme 1 listed, HasLesson(1, 3) is
// true and HasLesson(2, 3) is false.
bool LessonPack::HasLesson(int lessonThemeId, int lessonId) const {
  return std::any_of(lessonsInfo.begin(), lessonsInfo.end(),
                     [&](const LessonInfo& l) { return l.themeId == lessonThemeId && l.id == lessonId; });
}

bool LessonPack::SetLessonMaxScore(const std::string& lessonName, int maxScore) {
  // Titles must match exactly, case included.
  auto it = std::find_if(lessonsInfo.begin(), lessonsInfo.end(), [&](const LessonInfo& l) { return l.title == lessonName; });
  if (it == lessonsInfo.end()) {
    engine::Log::Error("LessonPack: no lesson titled \"" + lessonName + "\"");
    return false;
  }
  it->maxScore = maxScore;
  return true;
}

// The result is either lessonId itself or 0, so for a lessonId of 0 only HasLesson tells a match
// from none.
int LessonPack::GetUniqueLessonId(int themeId, int lessonId) const {
  auto it = std::find_if(lessonsInfo.begin(), lessonsInfo.end(),
                         [&](const LessonInfo& l) { return l.themeId == themeId && l.id == lessonId; });
  return it == lessonsInfo.end() ? 0 : it->id;
}

// Themes are not grouped: id 2 of theme 1 followed by id 1 of theme 2 becomes id 1 of theme 2,
// then id 2 of theme 1. Where titles repeat, sorting can change which lesson SetLessonMaxScore
// finds first.
void LessonPack::SortLessons() {
  std::stable_sort(lessonsInfo.begin(), lessonsInfo.end(), [](const LessonInfo& a, const LessonInfo& b) { return a.id < b.id; });
}

void SubjectInfo::Reflect(engine::Reflector<SubjectInfo>& r) {
  r.Field("id", &SubjectInfo::id).Field("title", &SubjectInfo::title);
}

void ThemeInfo::Reflect(engine::Reflector<ThemeInfo>& r) {
  r.Field("id", &ThemeInfo::id).Field("subjectId", &ThemeInfo::subjectId).Field("title", &ThemeInfo::title);
}

void LessonInfo::Reflect(engine::Reflector<LessonInfo>& r) {
  r.Field("id", &LessonInfo::id)
      .Field("themeId", &LessonInfo::themeId)
      .Field("title", &LessonInfo::title)
      .Field("maxScore", &LessonInfo::maxScore);
}

void LessonPack::Reflect(engine::Reflector<LessonPack>& r) {
  r.Field("subjectsInfo", &LessonPack::subjectsInfo)
      .Field("themesInfo", &LessonPack::themesInfo)
      .Field("lessonsInfo", &LessonPack::lessonsInfo)
      .Method("ClearSubjects", &LessonPack::ClearSubjects)
      .Method("ClearThemes", &LessonPack::ClearThemes)
      .Method("ClearLessons", &LessonPack::ClearLessons)
      .Method("SortLessons", &LessonPack::SortLessons);
}

}  // namespace app::launcher
