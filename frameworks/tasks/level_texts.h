#pragma once
// Authoring data: the text a level shows, handed to the first LocalizedTextV2 below it when the
// values are edited. Nothing happens while the app runs.
#include "core/localization/localized_database.h"
#include "core/localization/localized_text.h"
#include "engine/core/component.h"

namespace frameworks::tasks {

class LevelTexts : public engine::Behaviour {
  KL_COMPONENT(LevelTexts, engine::Behaviour)

 public:
  engine::Ref<core::localization::LocalizedDatabase> _localizedDatabase;
  int _localizedStringId = 0;
  engine::Ref<core::localization::LocalizedTextV2> _textV2;

  // The edit hook: the first LocalizedTextV2 below gets the database and id.
  void OnValidate();

  static void Reflect(engine::Reflector<LevelTexts>& r);
};

// The picture pool of the random-item stage games.
class RandomItemData : public engine::Behaviour {
  KL_COMPONENT(RandomItemData, engine::Behaviour)

 public:
  std::vector<engine::Ref<engine::Sprite>> randomItemSet;
  static void Reflect(engine::Reflector<RandomItemData>& r);
};

}  // namespace frameworks::tasks
