/*
 * Carries out the two kinds of quest node: answers prepare the view template of a button under a
 * line, and technical actions move the scenario sphere along. SetUpDialog, StartDialogImmidiately
 * and the two checks go on by calling the sphere's StartAction, which runs the next start action;
 * a failed check calls WarningMessage instead and the chain stops. NextState and EndQuest hand
 * over to TrackingQuest. The OpenMiniGame answer and the CheckMiniGame reminder share one way of
 * filling a lesson widget.
 */
#include "world/quests/quest_nodes.h"

#include "app/launcher/open_game.h"
#include "core/localization/localized_string.h"
#include "engine/content/resources.h"
#include "engine/core/log.h"
#include "world/quests/dialog_hub.h"
#include "world/quests/quest_inventory.h"
#include "world/quests/scenario_sphere.h"
#include "world/quests/tracking_quest.h"
#include "engine/storage/player_prefs.h"

namespace world::quests {

KL_REGISTER(EmptyDialogNode)
KL_REGISTER(DialogNode)
KL_REGISTER(GetItemFromQuest)
KL_REGISTER(OpenMiniGame)
KL_REGISTER(CloseDialog)
KL_REGISTER(UnsetQuest)
KL_REGISTER(SetUpDialog)
KL_REGISTER(NextState)
KL_REGISTER(EndQuest)
KL_REGISTER(StartDialogImmidiately)
KL_REGISTER(GiveReward)
KL_REGISTER(CheckInventoryActionNode)
KL_REGISTER(CheckMiniGame)

namespace {
ScenarioSphere* CurrentSphere() {
  ScenarioSphere* s = ScenarioSphere::Instance().get();
  if (!s) engine::Log::Error("Quest action: no scenario sphere");
  return s;
}

// The lesson answer's widget in a template, filled from the lesson.
app::launcher::OpenGame* FillLessonWidget(const char* path, const engine::Ref<app::launcher::LessonData>& lessonRef,
                                          const std::string& text) {
  engine::GameObject* root = engine::Resources::Load<engine::GameObject>(path);
  app::launcher::OpenGame* widget = root ? root->GetComponent<app::launcher::OpenGame>() : nullptr;
  if (!widget) {
    engine::Log::Errorf("Quest answer: the template \"{}\" or its lesson widget is missing", path);
    return nullptr;
  }
  // The loaded template itself is written, before it is cloned, so the clone carries the lesson,
  // icon and text.
  widget->lesson = lessonRef;
  app::launcher::LessonData* lesson = lessonRef.get();
  // A null lesson clears the sprite, so an icon left by an earlier fill does not show.
  if (engine::Image* image = widget->image.get()) image->sprite = lesson ? lesson->lessonIcon : nullptr;
  if (engine::Text* label = widget->Replicatext.get()) label->setText(text);
  return widget;
}
// The lesson as the child knows it: its name in the current language (the catalogue's own name
// is an identifier), that name when no translation is set.
std::string ShownName(const app::launcher::LessonData* lesson) {
  if (!lesson) return "";
  const std::string& shown = core::localization::LocalizedStringExtensions::GetCurrentLocaleValue(lesson->localizedName);
  return shown.empty() ? lesson->lessonName : shown;
}
}  // namespace

engine::GameObject* AnswerActionNode::Init() const {
  engine::GameObject* root = engine::Resources::Load<engine::GameObject>(TemplatePath());
  if (!root) {
    engine::Log::Errorf("Quest answer: the template \"{}\" is missing", TemplatePath());
    return nullptr;
  }
  // A template may hold several components that implement IAnswerView; the cast picks them out and
  // each is given this answer.
  for (const auto& c : root->components())
    if (auto* view = dynamic_cast<IAnswerView*>(c.get())) view->Prepare(*this);
  return root;
}

void NodeWithAttachedReplica::Reflect(engine::Reflector<NodeWithAttachedReplica>& r) {
  r.Field("attachedReplica", &NodeWithAttachedReplica::attachedReplica);
}

void DialogNode::Reflect(engine::Reflector<DialogNode>& r) {
  r.Field("attachedReplica2", &DialogNode::attachedReplica2)
      .Field("cachedLocalizedString", &DialogNode::cachedLocalizedString)
      .Field("Text", &DialogNode::Text)
      .Field("cachedLocalizedString2", &DialogNode::cachedLocalizedString2)
      .Field("Text2", &DialogNode::Text2);
}

void GetItemFromQuest::Reflect(engine::Reflector<GetItemFromQuest>& r) {
  r.Field("ItemDatabaseId", &GetItemFromQuest::ItemDatabaseId)
      .Field("Count", &GetItemFromQuest::Count)
      .Field("itemTitle", &GetItemFromQuest::itemTitle)
      .Field("itemIcon", &GetItemFromQuest::itemIcon);
}

engine::GameObject* OpenMiniGame::Init() const {
  // Fills the lesson widget in place of the base Init's IAnswerView pass; a missing widget has
  // already been logged and gives null.
  app::launcher::OpenGame* widget = FillLessonWidget(TemplatePath(), lessonData, ShownName(lessonData.get()));
  return widget ? widget->gameObject() : nullptr;
}

void OpenMiniGame::Reflect(engine::Reflector<OpenMiniGame>& r) { r.Field("lessonData", &OpenMiniGame::lessonData); }

void SetUpDialog::Action() {
  if (ScenarioSphere* s = CurrentSphere()) {
    // The dialogue is restarted before the next start action runs, because that action may be the
    // one that opens it.
    s->SetUpNPC();
    s->StartAction();
  }
}

void NextState::Action() {
  if (TrackingQuest* t = TrackingQuest::Instance().get()) t->ChangeState();
}

void EndQuest::Action() {
  if (TrackingQuest* t = TrackingQuest::Instance().get()) t->UnsetQuest();
}

void StartDialogImmidiately::Action() {
  if (IDialogHub* hub = IDialogHub::Instance().get()) hub->ActivateDialog();
  ScenarioSphere* s = CurrentSphere();
  // Without a giver to talk to, StartDialogImmideatly returns false and the chain stops here.
  if (s && s->StartDialogImmideatly()) s->StartAction();
}

void CheckInventoryActionNode::Action() {
  ScenarioSphere* s = CurrentSphere();
  if (!s) return;
  // The items are only counted, not taken. With Count 3, holding 3 goes on, while holding 2 shows
  // the warning, which rewinds the sphere to its first start action.
  if (QuestInventory::IsEnoughItemCount(ItemDatabaseId, Count))
    s->StartAction();
  else
    s->WarningMessage();
}

void CheckMiniGame::Action() {
  ScenarioSphere* s = CurrentSphere();
  if (!s) return;
  app::launcher::LessonData* lesson = lessonData.get();
  const int played = engine::PlayerPrefs::GetInt(kExerciseIdKey, 0);
  // The stored id must be this lesson's: with lessonId 7, a stored 7 goes on, while a stored 5
  // stays in the preferences and brings up the reminder.
  if (lesson && played == lesson->lessonId) {
    // Removed before going on, so one play passes one check, even when the next action checks the
    // same lesson.
    engine::PlayerPrefs::DeleteKey(kExerciseIdKey);
    s->StartAction();
    return;
  }
  engine::Log::Info("2");
  // The reminder's text comes first, then a line holding one space, then the lesson's shown name
  // at rich text size 50.
  const std::string text = core::localization::LocalizedStringExtensions::GetCurrentLocaleValue(localized) +
                           "\n \n<size=50>" + ShownName(lesson) + "</size>";
  // MessagePrefab has to be set before WarningMessage, which clones it into the dialogue panel. If
  // the toast template is missing, the prefab set earlier stays in use.
  if (app::launcher::OpenGame* reminder = FillLessonWidget("MiniGameToast", lessonData, text))
    s->MessagePrefab = reminder->gameObject();
  s->WarningMessage();
}

void GiveReward::Reflect(engine::Reflector<GiveReward>& r) { r.Field("coins", &GiveReward::coins); }

void CheckInventoryActionNode::Reflect(engine::Reflector<CheckInventoryActionNode>& r) {
  r.Field("ItemDatabaseId", &CheckInventoryActionNode::ItemDatabaseId).Field("Count", &CheckInventoryActionNode::Count);
}

void CheckMiniGame::Reflect(engine::Reflector<CheckMiniGame>& r) {
  r.Field("lessonData", &CheckMiniGame::lessonData).Field("localized", &CheckMiniGame::localized);
}

}  // namespace world::quests
