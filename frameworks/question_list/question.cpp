/*
 * Resolves a question's text and passes its showing and removal on to the widget template it
 * refers to. The question keeps no display state of its own, which is why these methods can be
 * const; the template receives the whole question when it is spawned.
 */
#include "frameworks/question_list/question.h"

#include "core/localization/localized_string.h"
#include "engine/core/log.h"

namespace frameworks::question_list {

std::string Question::GetText() const {
  const core::localization::LocalizedString* s =
      core::localization::LocalizedDatabase::LookUp(localizedDatabase.get(), localizedDatabaseId, "Question");
  return s ? core::localization::LocalizedStringExtensions::GetCurrentLocaleValue(*s) : std::string();
}

bool Question::Spawn(engine::Canvas* canvas) const {
  Answer* widget = answer.get();
  if (!widget) {
    engine::Log::Error("Question: no answer widget template to show the question with");
    return false;
  }
  widget->Spawn(*this, canvas);
  return true;
}

// Without a widget this does nothing, so TaskConstructor can call it for a question whose Spawn
// returned false.
void Question::Destroy() const {
  if (Answer* widget = answer.get()) widget->Destroy();
}

void Question::Reflect(engine::Reflector<Question>& r) {
  r.Field("spritesToSpawn", &Question::spritesToSpawn)
      .Field("correctSprite", &Question::correctSprite)
      .Field("answer", &Question::answer)
      .Field("localizedDatabase", &Question::localizedDatabase)
      .Field("localizedDatabaseId", &Question::localizedDatabaseId);
}

}  // namespace frameworks::question_list
