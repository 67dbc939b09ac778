#pragma once
// One question of the list: its pictures, the right one, its text and the widget that shows it.
#include <string>
#include <vector>

#include "core/localization/localized_database.h"
#include "engine/content/assets.h"
#include "engine/content/serialize.h"
#include "frameworks/question_list/answer.h"

namespace frameworks::question_list {

struct Question {
  std::vector<engine::Ref<engine::Sprite>> spritesToSpawn;
  engine::Ref<engine::Sprite> correctSprite;  // widgets compare pictures by sprite name
  engine::Ref<Answer> answer;                 // the widget template
  engine::Ref<core::localization::LocalizedDatabase> localizedDatabase;
  int localizedDatabaseId = 0;

  // The question's text in the current language; empty (and logged) when the entry is missing.
  std::string GetText() const;
  // False (logged) when the question names no widget template.
  bool Spawn(engine::Canvas* canvas) const;
  void Destroy() const;

  static void Reflect(engine::Reflector<Question>& r);
};

}  // namespace frameworks::question_list
