/*
 * Three records share one virtual call, so whoever holds a TalkData can start the talk without
 * knowing its kind. Each exposes its content fields through Reflect and passes them to the
 * dialogue hub when Talk runs.
 */
#pragma once
// What an NPC offers while no quest is tracked: its quests, lessons, or only its name.
#include <string>
#include <vector>

#include "app/launcher/lesson_data.h"
#include "core/localization/localized_string.h"
#include "engine/content/serialize.h"
#include "world/quests/quest_data.h"

namespace world::quests {

class TalkData : public engine::Record {
  KL_RECORD(TalkData, engine::Record)

 public:
  virtual void Talk() = 0;
};

class QuestTalk : public TalkData {
  KL_RECORD(QuestTalk, TalkData)

 public:
  std::string name = "Здесь могла быть ваша реклама";
  // May be null: Talk then opens an empty quest list.
  engine::Ref<CharacterQuestsData> character;
  void Talk() override;
  static void Reflect(engine::Reflector<QuestTalk>& r);
};

class GamesTalk : public TalkData {
  KL_RECORD(GamesTalk, TalkData)

 public:
  core::localization::LocalizedString name;
  std::vector<engine::Ref<app::launcher::LessonData>> lessonData;
  void Talk() override;
  // The second half of Talk: opens the lessons without activating the quest list first.
  void ShowMiniGames();
  static void Reflect(engine::Reflector<GamesTalk>& r);
};

class EmptyTalk : public TalkData {
  KL_RECORD(EmptyTalk, TalkData)

 public:
  std::string name = "Здесь могла быть ваша реклама";
  void Talk() override;
  static void Reflect(engine::Reflector<EmptyTalk>& r);
};

}  // namespace world::quests
