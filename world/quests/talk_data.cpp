/*
 * Each talk fills the dialogue hub from its own record: QuestTalk opens a quest list, GamesTalk a
 * lesson list, and EmptyTalk sets just the name. The hub is fetched anew on each call, and without
 * one a talk does nothing.
 */
#include "world/quests/talk_data.h"

#include "world/quests/dialog_hub.h"

namespace world::quests {

KL_REGISTER(QuestTalk)
KL_REGISTER(GamesTalk)
KL_REGISTER(EmptyTalk)

void QuestTalk::Talk() {
  IDialogHub* hub = IDialogHub::Instance().get();
  if (!hub) return;
  hub->ActivateQuestList();
  hub->SetCharacterName(name);
  CharacterQuestsData* giver = character.get();
  // A talk with no giver still opens the list, with nothing in it.
  hub->OpenQuestList(giver ? giver->Quests : std::vector<QuestObject>{});
}

void QuestTalk::Reflect(engine::Reflector<QuestTalk>& r) {
  r.Field("name", &QuestTalk::name).Field("character", &QuestTalk::character);
}

void GamesTalk::Talk() {
  if (IDialogHub* hub = IDialogHub::Instance().get()) hub->ActivateQuestList();
  ShowMiniGames();
}

void GamesTalk::ShowMiniGames() {
  IDialogHub* hub = IDialogHub::Instance().get();
  if (!hub) return;
  // Resolved at each call, so the shown name follows the current locale.
  hub->SetCharacterName(core::localization::LocalizedStringExtensions::GetCurrentLocaleValue(name));
  hub->OpenLessonList(lessonData);
}

void GamesTalk::Reflect(engine::Reflector<GamesTalk>& r) {
  r.Field("name", &GamesTalk::name).Field("lessonData", &GamesTalk::lessonData);
}

void EmptyTalk::Talk() {
  if (IDialogHub* hub = IDialogHub::Instance().get()) hub->SetCharacterName(name);
}

void EmptyTalk::Reflect(engine::Reflector<EmptyTalk>& r) { r.Field("name", &EmptyTalk::name); }

}  // namespace world::quests
