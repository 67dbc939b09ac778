/*
 * Builds quest states and describes their fields for serialization. A new QuestState is given a
 * start action that restarts the dialogue and an end action that advances the quest, and lines
 * appended with AddReplica link up so that each continues to the next.
 */
#include "world/quests/quest_state.h"

namespace world::quests {

KL_REGISTER(QuestStateParent)
KL_REGISTER(QuestState)
KL_REGISTER(StartQuestState)

void ReplicaActionNode::Reflect(engine::Reflector<ReplicaActionNode>& r) {
  r.Field("EmotionOfCharacter", &ReplicaActionNode::EmotionOfCharacter)
      .Field("ReplicaOfAnotherCharacter", &ReplicaActionNode::ReplicaOfAnotherCharacter)
      .Field("Speaker", &ReplicaActionNode::Speaker)
      .Field("cachedLocalizedString", &ReplicaActionNode::cachedLocalizedString)
      .Field("Text", &ReplicaActionNode::Text)
      .Field("Answer", &ReplicaActionNode::Answer);
}

ReplicaActionNode& QuestStateParent::AddReplica() {
  const int count = static_cast<int>(_Replicas.size());
  ReplicaActionNode line;
  line.Answer = std::make_shared<EmptyDialogNode>(count);
  _Replicas.push_back(std::move(line));
  // The reference points into the vector, so it must not be kept across another AddReplica, which
  // may move the lines.
  return _Replicas.back();
}

void QuestStateParent::Reflect(engine::Reflector<QuestStateParent>& r) {
  r.Field("id", &QuestStateParent::id)
      .Field("localizedDatabase", &QuestStateParent::localizedDatabase)
      .Field("localizedStringId", &QuestStateParent::localizedStringId)
      .Field("cachedLocalizedString", &QuestStateParent::cachedLocalizedString)
      .Field("_Replicas", &QuestStateParent::_Replicas);
}

QuestState::QuestState() {
  StartTechnicalActions.push_back(std::make_shared<SetUpDialog>());
  EndTechnicalActions.push_back(std::make_shared<NextState>());
}

void QuestState::Reflect(engine::Reflector<QuestState>& r) {
  r.Field("Character", &QuestState::Character)
      .Field("StartTechnicalActions", &QuestState::StartTechnicalActions)
      .Field("EndTechnicalActions", &QuestState::EndTechnicalActions);
}

void StartQuestState::Reflect(engine::Reflector<StartQuestState>& r) { r.Field("_quest", &StartQuestState::_quest); }

}  // namespace world::quests
