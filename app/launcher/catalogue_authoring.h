/*
 * Declares plain records linked by integer ids, an exercise naming its theme and a theme naming
 * its subject, and two components that hold data and declare no method besides Reflect.
 */
#pragma once
// Shapes and editor components the catalogue's authors use; none of them acts while the app runs.
#include <map>
#include <string>
#include <vector>

#include "app/launcher/lesson_data.h"
#include "app/launcher/lesson_pack.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"

namespace app::launcher {

struct SubjectData {
  std::string name;
  static void Reflect(engine::Reflector<SubjectData>& r);
};

struct ThemeData {
  int subjectId = 0;
  std::string title;
  static void Reflect(engine::Reflector<ThemeData>& r);
};

struct ExerciseData {
  int themeId = 0;
  std::string title;
  int maxScore = 0;
  static void Reflect(engine::Reflector<ExerciseData>& r);
};

struct NamedLesson {
  // Kept beside the reference although LessonData has a lessonName too; nothing here keeps the two
  // equal.
  std::string name;
  engine::Ref<LessonData> lesson;
  static void Reflect(engine::Reflector<NamedLesson>& r);
};

class LessonDataConverter : public engine::Behaviour {
  KL_COMPONENT(LessonDataConverter, engine::Behaviour)

 public:
  // One key holds one value, and iteration runs in key order, not in the order of entry.
  std::map<std::string, std::string> folders;
  std::vector<NamedLesson> lessons;
  static void Reflect(engine::Reflector<LessonDataConverter>& r);
};

class LessonInfoParser : public engine::Behaviour {
  KL_COMPONENT(LessonInfoParser, engine::Behaviour)

 public:
  engine::Ref<LessonPack> lessonPack;
  static void Reflect(engine::Reflector<LessonInfoParser>& r);
};

}  // namespace app::launcher
