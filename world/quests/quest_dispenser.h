#pragma once
// Gives every quest giver's record the quests of the first catalogue list of that giver.
#include <vector>

#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "world/quests/quest_data.h"

namespace world::quests {

class QuestDispenser : public engine::Behaviour {
  KL_COMPONENT(QuestDispenser, engine::Behaviour)

 public:
  static engine::Ref<QuestDispenser>& Instance();
  engine::Ref<QuestsDatabase> Database;
  std::vector<engine::Ref<CharacterQuestsData>> Characters;

  void Awake() override;
  void SetQuestsToCharactersQuestData();
  // The quests of the first list of that giver; empty when none.
  std::vector<QuestObject> GetQuestsOfCharacter(QuestsEnum::Characters c) const;
  static void Reflect(engine::Reflector<QuestDispenser>& r);
};

}  // namespace world::quests
