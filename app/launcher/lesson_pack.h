#pragma once
// The catalogue as authors list it: subjects, their themes and the themes' lessons with their
// points. Nothing reads it while the app runs; the authoring operations keep it tidy.
#include <string>
#include <vector>

#include "engine/content/assets.h"
#include "engine/content/serialize.h"

namespace app::launcher {

struct SubjectInfo {
  int id = 0;
  std::string title;
  static void Reflect(engine::Reflector<SubjectInfo>& r);
};

struct ThemeInfo {
  int id = 0;
  int subjectId = 0;
  std::string title;
  static void Reflect(engine::Reflector<ThemeInfo>& r);
};

struct LessonInfo {
  int id = 0;
  int themeId = 0;
  std::string title;
  int maxScore = 0;
  static void Reflect(engine::Reflector<LessonInfo>& r);
};

class LessonPack : public engine::ScriptableObject {
  KL_ASSET(LessonPack, engine::ScriptableObject)

 public:
  std::vector<SubjectInfo> subjectsInfo;
  std::vector<ThemeInfo> themesInfo;
  std::vector<LessonInfo> lessonsInfo;

  void ClearSubjects() { subjectsInfo.clear(); }
  void ClearThemes() { themesInfo.clear(); }
  void ClearLessons() { lessonsInfo.clear(); }
  void AddSubject(SubjectInfo subject) { subjectsInfo.push_back(std::move(subject)); }
  void AddTheme(ThemeInfo theme) { themesInfo.push_back(std::move(theme)); }
  void AddLesson(LessonInfo lesson) { lessonsInfo.push_back(std::move(lesson)); }

  bool HasSubject(int subjectId) const;
  bool HasTheme(int themeId) const;
  bool HasLesson(int lessonThemeId, int lessonId) const;
  // The first lesson titled `lessonName` gets the points; false (logged) when none is.
  bool SetLessonMaxScore(const std::string& lessonName, int maxScore);
  // The id of the first lesson with that theme and id; 0 when there is none.
  int GetUniqueLessonId(int themeId, int lessonId) const;
  // Lessons by id, ascending; equal ids keep their order.
  void SortLessons();

  static void Reflect(engine::Reflector<LessonPack>& r);
};

}  // namespace app::launcher
