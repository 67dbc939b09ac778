/*
 * On waking, gathers the CharacterQuestsData assets under "Characters" and copies into them the
 * quests that Database lists for their CharacterName. Instance refers to the dispenser that woke
 * last, until the runtime's reset hook clears it.
 */
#include "world/quests/quest_dispenser.h"

#include "engine/content/resources.h"
#include "engine/core/runtime.h"

namespace world::quests {

KL_REGISTER(QuestDispenser)

namespace {
const bool kResetHook = [] {
  engine::Runtime::AddResetHook([] { QuestDispenser::Instance() = nullptr; });
  return true;
}();
}  // namespace

engine::Ref<QuestDispenser>& QuestDispenser::Instance() {
  static engine::Ref<QuestDispenser> instance;
  return instance;
}

void QuestDispenser::Reflect(engine::Reflector<QuestDispenser>& r) {
  r.Field("Database", &QuestDispenser::Database);
  r.Method("SetQuestsToCharactersQuestData", &QuestDispenser::SetQuestsToCharactersQuestData);
}

void QuestDispenser::Awake() {
  Instance() = this;
  // Clearing first keeps a repeated Awake from listing the same records twice.
  Characters.clear();
  for (CharacterQuestsData* c : engine::Resources::LoadAll<CharacterQuestsData>("Characters")) Characters.push_back(c);
  SetQuestsToCharactersQuestData();
}

std::vector<QuestObject> QuestDispenser::GetQuestsOfCharacter(QuestsEnum::Characters c) const {
  if (QuestsDatabase* db = Database.get())
    for (const QuestsList& list : db->_questsDatabase)
      if (list.Characters == c) return list.Quests;  // the first list of the giver, whatever its kind
  return {};
}

void QuestDispenser::SetQuestsToCharactersQuestData() {
  // Assignment replaces the record's list, so a repeated call adds no duplicates; a giver without
  // a list, or a null Database, leaves the record empty.
  for (const auto& ref : Characters)
    if (CharacterQuestsData* c = ref.get()) c->Quests = GetQuestsOfCharacter(c->CharacterName);
}

}  // namespace world::quests
