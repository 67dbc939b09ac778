/*
 * Keeps a quest entry's label in the current language and, when pressed, gives its quest to the
 * tracker and then activates the dialogue. Init copies the quest in; while there is none, a press
 * or a language change does nothing. The entry registers itself with Localization by plain
 * pointer, so it has to be removed before it dies.
 */
#include "world/quests/quest_viewer.h"

#include "core/localization/localization.h"
#include "engine/storage/player_prefs.h"
#include "world/quests/dialog_hub.h"
#include "world/quests/tracking_quest.h"

namespace world::quests {

KL_REGISTER(QuestViewer)
KL_REGISTER(TrackingQuestWindow)

void QuestViewer::Reflect(engine::Reflector<QuestViewer>& r) {
  r.Field("nameLabel", &QuestViewer::nameLabel);
  r.Method("OnButtonClicked", &QuestViewer::OnButtonClicked);
}

void QuestViewer::Init(const QuestObject& q) {
  quest = q;
  auto& localization = core::localization::Localization::Instance();
  // Init may run again with another quest; the flag keeps the entry from registering twice.
  if (!registered_) {
    localization.RegisterLocalizableTarget(this);
    registered_ = true;
  }
  // Fills the label now rather than at the next language change.
  ChangeLocale(localization.currentLocale);
}

void QuestViewer::ChangeLocale(core::localization::Locale locale) {
  if (engine::Text* label = nameLabel.get(); label && quest)
    label->setText(core::localization::LocalizedStringExtensions::GetValue(quest->cachedLocalizedString, locale));
}

void QuestViewer::OnButtonClicked() {
  if (!quest) return;
  engine::PlayerPrefs::DeleteKey(quest->id);  // taken again, a quest starts from its first state
  if (TrackingQuest* t = TrackingQuest::Instance().get()) t->SetQuest(*quest);
  if (IDialogHub* hub = IDialogHub::Instance().get()) hub->ActivateDialog();
}

void QuestViewer::OnDestroy() {
  if (registered_) core::localization::Localization::Instance().RemoveLocalizableTarget(this);
  // Clearing the flag keeps the destructor from removing the target a second time.
  registered_ = false;
}

QuestViewer::~QuestViewer() {
  if (registered_) core::localization::Localization::Instance().RemoveLocalizableTarget(this);
}

void TrackingQuestWindow::Reflect(engine::Reflector<TrackingQuestWindow>& r) {
  r.Field("questText", &TrackingQuestWindow::questText).Field("stateText", &TrackingQuestWindow::stateText);
}

}  // namespace world::quests
