#pragma once
// An entry of a giver's quest list; pressed, it takes the quest from its first state and opens
// the dialogue. Also the quest tracker panel's two labels.
#include <optional>

#include "core/localization/localizable_target.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/ui/text.h"
#include "world/quests/quest_data.h"

namespace world::quests {

class QuestViewer : public engine::Behaviour, public core::localization::ILocalizableTarget {
  KL_COMPONENT(QuestViewer, engine::Behaviour)

 public:
  engine::Ref<engine::Text> nameLabel;
  std::optional<QuestObject> quest;

  void Init(const QuestObject& q);
  void ChangeLocale(core::localization::Locale locale) override;
  void OnButtonClicked();
  void OnDestroy() override;
  // Init may register a copy that never wakes, and such a copy gets no OnDestroy.
  ~QuestViewer() override;
  static void Reflect(engine::Reflector<QuestViewer>& r);

 private:
  bool registered_ = false;
};

class TrackingQuestWindow : public engine::Behaviour {
  KL_COMPONENT(TrackingQuestWindow, engine::Behaviour)

 public:
  engine::Ref<engine::Text> questText;
  engine::Ref<engine::Text> stateText;
  static void Reflect(engine::Reflector<TrackingQuestWindow>& r);
};

}  // namespace world::quests
