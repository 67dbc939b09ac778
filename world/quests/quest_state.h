#pragma once
// One step of a quest: its giver, its dialogue lines, what runs before the dialogue (start
// actions) and after it (end actions).
#include <memory>
#include <vector>

#include "core/localization/localized_string.h"
#include "engine/content/assets.h"
#include "engine/content/serialize.h"
#include "world/quests/quest_data.h"
#include "world/quests/quest_nodes.h"

namespace world::quests {

// One dialogue line; lines are numbered from 0 in their state's order.
struct ReplicaActionNode {
  engine::Ref<engine::Sprite> EmotionOfCharacter;
  bool ReplicaOfAnotherCharacter = false;  // false: the child's own line
  engine::Ref<DialogCharacterObject> Speaker;
  core::localization::LocalizedString cachedLocalizedString;
  int Text = 0;
  std::shared_ptr<AnswerActionNode> Answer;
  static void Reflect(engine::Reflector<ReplicaActionNode>& r);
};

class QuestStateParent : public engine::ScriptableObject {
  KL_ASSET(QuestStateParent, engine::ScriptableObject)

 public:
  std::string id;
  engine::Ref<core::localization::LocalizedDatabase> localizedDatabase;
  int localizedStringId = 0;
  core::localization::LocalizedString cachedLocalizedString;  // the state's title
  std::vector<ReplicaActionNode> _Replicas;

  const std::vector<ReplicaActionNode>& Replicas() const { return _Replicas; }
  // A new line at the end, continuing to the line after it.
  ReplicaActionNode& AddReplica();
  static void Reflect(engine::Reflector<QuestStateParent>& r);
};

class QuestState : public QuestStateParent {
  KL_ASSET(QuestState, QuestStateParent)

 public:
  QuestState();
  engine::Ref<CharacterQuestsData> Character;
  std::vector<std::shared_ptr<TechnicalActionNode>> StartTechnicalActions;
  std::vector<std::shared_ptr<TechnicalActionNode>> EndTechnicalActions;
  static void Reflect(engine::Reflector<QuestState>& r);
};

// The first step of a quest as an authored asset of its own; nothing at run time reads it.
class StartQuestState : public QuestStateParent {
  KL_ASSET(StartQuestState, QuestStateParent)

 public:
  QuestObject _quest;
  static void Reflect(engine::Reflector<StartQuestState>& r);
};

}  // namespace world::quests
