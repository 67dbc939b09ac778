#pragma once
// The tracked quest: at most one, kept in two preferences ("QuestID" and a key named by the
// quest id holding the state reached) so that it survives a lesson and a restart. The current
// state has one scenario sphere at its giver, its titles in the quest tracker and, when the
// giver asks for it, the compass pointing there.
#include <optional>
#include <string>

#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "world/quests/quest_data.h"
#include "world/quests/quest_state.h"

namespace world::quests {

class TrackingQuest : public engine::Behaviour {
  KL_COMPONENT(TrackingQuest, engine::Behaviour)

 public:
  static constexpr const char* kQuestIdKey = "QuestID";
  static engine::Ref<TrackingQuest>& Instance();
  // True while a quest is tracked; lives across scenes.
  static inline bool hasquest = false;

  std::string Sphere = "Quests/Sphere";
  std::string QuestID;
  std::string QuestStr = "Quests/QuestsDatabase";
  int scenstate = 0;
  engine::Ref<engine::GameObject> TalkSphere;
  engine::Ref<engine::GameObject> SphereinWorld;
  engine::Ref<QuestsDatabase> database;
  std::optional<QuestObject> quest;
  engine::Ref<CharacterQuestsData> character;

  void Awake() override;
  void SetQuest(const QuestObject& q);
  // One state on; past the last state the quest ends.
  void ChangeState();
  void UnsetQuest();
  void SetCompassAndTracker();
  QuestState* CurrentState() const;

  static void Reflect(engine::Reflector<TrackingQuest>& r);

 private:
  void SetState();
  void SetUpSphere();
  // Untracked in memory (the stored keys are left alone).
  void Untrack(const std::string& why);
};

}  // namespace world::quests
