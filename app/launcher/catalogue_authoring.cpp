/*
 * Binds the authoring records and the two editor components to the engine's reflector, each name
 * string tied to one member. NamedLesson has a Reflect of its own because LessonDataConverter's
 * lessons list is made of such records.
 */
#include "app/launcher/catalogue_authoring.h"

namespace app::launcher {

// Only the two components are registered; the plain structs have a Reflect but no registration.
KL_REGISTER(LessonDataConverter)
KL_REGISTER(LessonInfoParser)

void SubjectData::Reflect(engine::Reflector<SubjectData>& r) { r.Field("name", &SubjectData::name); }

void ThemeData::Reflect(engine::Reflector<ThemeData>& r) {
  r.Field("subjectId", &ThemeData::subjectId).Field("title", &ThemeData::title);
}

void ExerciseData::Reflect(engine::Reflector<ExerciseData>& r) {
  r.Field("themeId", &ExerciseData::themeId).Field("title", &ExerciseData::title).Field("maxScore", &ExerciseData::maxScore);
}

void NamedLesson::Reflect(engine::Reflector<NamedLesson>& r) {
  r.Field("name", &NamedLesson::name).Field("lesson", &NamedLesson::lesson);
}

void LessonDataConverter::Reflect(engine::Reflector<LessonDataConverter>& r) {
  r.Field("folders", &LessonDataConverter::folders).Field("lessons", &LessonDataConverter::lessons);
}

void LessonInfoParser::Reflect(engine::Reflector<LessonInfoParser>& r) {
  r.Field("lessonPack", &LessonInfoParser::lessonPack);
}

}  // namespace app::launcher
