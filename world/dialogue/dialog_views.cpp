/*
 * Builds the dialogue column's lines and answers and carries a press on an answer to the next
 * step. DialogReplicaView fills a line, then clones the template its answer hands back; Prepare
 * copies what a view needs from the answer's node. A press either goes through GoTo, which moves
 * the shared QuestConnected cursor and shows the next line, or ends the dialogue through the
 * launcher hub. Views hold line numbers rather than pointers, so a line is looked up only when it
 * is to be shown.
 */
#include "world/dialogue/dialog_views.h"

#include "app/profile/player_photo.h"
#include "core/localization/localized_string.h"
#include "engine/content/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "world/dialogue/cutted_world_launcher.h"
#include "world/dialogue/quest_connected.h"
#include "world/dialogue/user_in_dialogs.h"
#include "world/inventory/items_data_base.h"
#include "world/quests/quest_inventory.h"
#include "world/quests/scenario_sphere.h"
#include "world/quests/tracking_quest.h"

namespace world::dialogue {

KL_REGISTER(DialogReplicaView)
KL_REGISTER(EmptyDialogView)
KL_REGISTER(AnswerReplica)
KL_REGISTER(GetItemView)
KL_REGISTER(EndDialogView)
KL_REGISTER(EndDialogWithUnsetView)
KL_REGISTER(DefaultReplica)

namespace {
const std::string& Current(const core::localization::LocalizedString& s) {
  return core::localization::LocalizedStringExtensions::GetCurrentLocaleValue(s);
}

// Shows the line the answer leads to.
void GoTo(int line) {
  // NewNode takes no argument and reads CurrentNode, so the number must be set first.
  if (QuestConnected* cursor = QuestConnected::Instance().get()) {
    cursor->CurrentNode = line;
    cursor->NewNode();
  } else {
    engine::Log::Error("Dialogue: no dialogue cursor");
  }
}

int AttachedOf(const quests::AnswerActionNode& answer) {
  // An answer of a kind that carries no next line gives 0, the number SetInstance starts a
  // dialogue from.
  const auto* n = dynamic_cast<const quests::NodeWithAttachedReplica*>(&answer);
  return n ? n->attachedReplica : 0;
}
}  // namespace

void DialogReplicaView::Reflect(engine::Reflector<DialogReplicaView>& r) {
  r.Field("photo", &DialogReplicaView::photo).Field("Replicatext", &DialogReplicaView::Replicatext).Field(
      "MyReplica", &DialogReplicaView::MyReplica);
}

void DialogReplicaView::Init(const quests::ReplicaActionNode& line) {
  if (engine::Image* image = photo.get())
    image->sprite = MyReplica ? app::profile::PlayerPhoto::PlayerCachePhoto() : line.EmotionOfCharacter;
  if (engine::Text* label = Replicatext.get()) label->setText(UserInDialogs::SwitchToRequiredString(line));
  CuttedWorldLauncher* hub = CuttedWorldLauncher::Instance().get();
  engine::GameObject* content = hub ? hub->DialogContent.get() : nullptr;
  // Checked after the picture and text are set, so the line itself still appears when its answer
  // cannot.
  if (!line.Answer || !content) {
    engine::Log::Error("Dialogue: a line without an answer, or no dialogue content");
    return;
  }
  // A null template adds no answer view, and nothing is logged here.
  if (engine::GameObject* answer = line.Answer->Init()) engine::Instantiate(answer, content);
}

void EmptyDialogView::Reflect(engine::Reflector<EmptyDialogView>& r) {
  r.Field("attachedReplica", &EmptyDialogView::attachedReplica).Field("button", &EmptyDialogView::button);
  r.Method("OnButton", &EmptyDialogView::OnButton);
}

void EmptyDialogView::Prepare(const quests::AnswerActionNode& answer) { attachedReplica = AttachedOf(answer); }

void EmptyDialogView::OnButton() {
  if (engine::Button* b = button.get()) b->setInteractable(false);
  // attachedReplica is still read below, so Destroy must leave this object alive until the method
  // returns.
  engine::Destroy(gameObject());
  GoTo(attachedReplica);
}

void AnswerReplica::Reflect(engine::Reflector<AnswerReplica>& r) {
  r.Field("photo", &AnswerReplica::photo)
      .Field("Replicatext1", &AnswerReplica::Replicatext1)
      .Field("Replicatext2", &AnswerReplica::Replicatext2)
      .Field("attachedReplica1", &AnswerReplica::attachedReplica1)
      .Field("attachedReplica2", &AnswerReplica::attachedReplica2);
  r.Method("OnAnswer1CLick", &AnswerReplica::OnAnswer1CLick);
  r.Method("OnAnswer2CLick", &AnswerReplica::OnAnswer2CLick);
}

void AnswerReplica::Prepare(const quests::AnswerActionNode& answer) {
  const auto* choice = dynamic_cast<const quests::DialogNode*>(&answer);
  // Another kind of node leaves the view's values as they were.
  if (!choice) return;
  if (engine::Image* image = photo.get()) image->sprite = app::profile::PlayerPhoto::PlayerCachePhoto();
  attachedReplica1 = choice->attachedReplica;
  attachedReplica2 = choice->attachedReplica2;
  if (engine::Text* t = Replicatext1.get()) t->setText(Current(choice->cachedLocalizedString));
  if (engine::Text* t = Replicatext2.get()) t->setText(Current(choice->cachedLocalizedString2));
}

void AnswerReplica::OnAnswer1CLick() {
  // Both answers go with the view, whichever was pressed.
  engine::Destroy(gameObject());
  GoTo(attachedReplica1);
}

void AnswerReplica::OnAnswer2CLick() {
  engine::Destroy(gameObject());
  GoTo(attachedReplica2);
}

void GetItemView::Reflect(engine::Reflector<GetItemView>& r) {
  r.Field("ReplicaText", &GetItemView::ReplicaText)
      .Field("Item", &GetItemView::Item)
      .Field("Image", &GetItemView::Image)
      .Field("Button", &GetItemView::Button)
      .Field("attachedReplica", &GetItemView::attachedReplica);
  r.Method("OnButton", &GetItemView::OnButton);
}

void GetItemView::Prepare(const quests::AnswerActionNode& answer) {
  const auto* take = dynamic_cast<const quests::GetItemFromQuest*>(&answer);
  if (!take) return;
  Item = take->ItemDatabaseId;
  attachedReplica = take->attachedReplica;
  // The item database's item gives the title and picture, so they never drift from the item
  // the child gets; the node's own are kept for an item the database lacks.
  const inventory::ItemsDataBase* items = inventory::ItemsDataBase::Load();
  // An id of 0 or less counts as no item: the database is not asked and the node's own title and
  // picture are shown.
  const inventory::ItemData* item = items && Item > 0 ? items->ItemAt(Item) : nullptr;
  if (engine::Text* t = ReplicaText.get()) t->setText(Current(item ? item->title : take->itemTitle));
  // The picture falls back by itself: an item with a title but no icon shows its own title beside
  // the node's picture.
  if (engine::Image* i = Image.get()) i->sprite = item && item->icon ? item->icon : take->itemIcon;
}

void GetItemView::OnButton() {
  engine::Button* b = Button.get();
  // The button's state is the only record here that the item was taken, so turning it on again
  // would let another piece be added.
  if (b && !b->interactable()) return;
  quests::QuestInventory::AddItem(Item, 1);
  if (b) {
    b->setInteractable(false);
    if (engine::Text* label = b->gameObject()->GetComponentInChildren<engine::Text>()) label->setText(kTaken);
  }
  // The view itself stays in the column with its button marked, while the empty and two-answer
  // views are destroyed on a press.
  GoTo(attachedReplica);
}

void EndDialogView::Reflect(engine::Reflector<EndDialogView>& r) { r.Method("OnButton", &EndDialogView::OnButton); }

void EndDialogView::OnButton() {
  engine::Destroy(gameObject());
  // Closed before the phase ends, so that CloseDialog cannot act on anything EndPhase sets up.
  if (CuttedWorldLauncher* hub = CuttedWorldLauncher::Instance().get()) hub->CloseDialog();
  if (quests::ScenarioSphere* sphere = quests::ScenarioSphere::Instance().get()) sphere->EndPhase();
}

void EndDialogWithUnsetView::Reflect(engine::Reflector<EndDialogWithUnsetView>& r) {
  r.Method("OnButton", &EndDialogWithUnsetView::OnButton);
}

void EndDialogWithUnsetView::OnButton() {
  if (CuttedWorldLauncher* hub = CuttedWorldLauncher::Instance().get()) hub->CloseDialog();
  if (QuestConnected* cursor = QuestConnected::Instance().get()) cursor->CurrentNode = 0;
  if (quests::TrackingQuest* t = quests::TrackingQuest::Instance().get()) t->UnsetQuest();
}

void DefaultReplica::Reflect(engine::Reflector<DefaultReplica>& r) { r.Method("OnButton", &DefaultReplica::OnButton); }

void DefaultReplica::OnButton() {
  // The removal is delayed by 0.1, and the dialogue is deactivated rather than closed; cursor and
  // quest are not touched here.
  engine::Destroy(gameObject(), 0.1);
  if (CuttedWorldLauncher* hub = CuttedWorldLauncher::Instance().get()) hub->DeactivateDialog();
}

}  // namespace world::dialogue
