/*
 * Resumes, advances and ends one tracked quest. Awake and SetQuest both lead into SetState, which
 * reads the stored state number, and on to SetUpSphere, which clones the sphere at the giver and
 * updates the hub. ChangeState stores the new number itself and enters at SetUpSphere. A missing
 * quest, state or giver ends in Untrack, after which hasquest is false.
 */
#include "world/quests/tracking_quest.h"

#include "core/localization/localized_string.h"
#include "engine/content/instantiate.h"
#include "engine/content/resources.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/storage/player_prefs.h"
#include "world/quests/dialog_hub.h"
#include "world/quests/scenario_sphere.h"

namespace world::quests {

KL_REGISTER(TrackingQuest)

namespace {
// Both values are static and outlive the component, so a runtime reset has to clear them by hand.
const bool kResetHook = [] {
  engine::Runtime::AddResetHook([] {
    TrackingQuest::Instance() = nullptr;
    TrackingQuest::hasquest = false;
  });
  return true;
}();

const std::string& Current(const core::localization::LocalizedString& s) {
  return core::localization::LocalizedStringExtensions::GetCurrentLocaleValue(s);
}
}  // namespace

engine::Ref<TrackingQuest>& TrackingQuest::Instance() {
  static engine::Ref<TrackingQuest> instance;
  return instance;
}

void TrackingQuest::Reflect(engine::Reflector<TrackingQuest>& r) {
  r.Field("Sphere", &TrackingQuest::Sphere).Field("QuestStr", &TrackingQuest::QuestStr);
  r.Method("UnsetQuest", &TrackingQuest::UnsetQuest);
}

void TrackingQuest::Awake() {
  Instance() = this;
  // Loaded before the early return below, so that a later SetQuest has a template to clone even
  // when nothing was tracked at wake.
  TalkSphere = engine::Resources::Load<engine::GameObject>(Sphere);
  if (!TalkSphere) engine::Log::Errorf("TrackingQuest: the sphere template \"{}\" is missing", Sphere);
  if (!engine::PlayerPrefs::HasKey(kQuestIdKey)) {
    QuestID.clear();
    hasquest = false;
    return;
  }
  QuestID = engine::PlayerPrefs::GetString(kQuestIdKey);
  engine::Log::Info("Quest::" + QuestID);
  database = engine::Resources::Load<QuestsDatabase>(QuestStr);
  QuestsDatabase* db = database.get();
  quest = db ? db->GetQuest(QuestID) : std::nullopt;
  if (!quest) {
    Untrack("the catalogue has no quest \"" + QuestID + "\"");
    return;
  }
  SetState();
}

// Null for an index outside the list as well as for an empty entry. With three states, 0 to 2 are
// in range and 3 gives null.
QuestState* TrackingQuest::CurrentState() const {
  if (!quest || scenstate < 0 || static_cast<size_t>(scenstate) >= quest->_states.size()) return nullptr;
  return quest->_states[static_cast<size_t>(scenstate)].get();
}

void TrackingQuest::SetState() {
  // The progress key is the quest id itself; a quest never advanced has no such key and starts at
  // state 0.
  scenstate = engine::PlayerPrefs::HasKey(QuestID) ? engine::PlayerPrefs::GetInt(QuestID, 0) : 0;
  if (!CurrentState()) {
    Untrack("quest \"" + QuestID + "\" has no state " + std::to_string(scenstate));
    return;
  }
  hasquest = true;
  SetUpSphere();
}

void TrackingQuest::SetUpSphere() {
  QuestState* state = CurrentState();
  CharacterQuestsData* giver = state ? state->Character.get() : nullptr;
  if (!giver) {
    Untrack("state " + std::to_string(scenstate) + " of quest \"" + QuestID + "\" has no giver");
    return;
  }
  character = giver;
  engine::GameObject* tmpl = TalkSphere.get();
  if (ScenarioSphere* s = tmpl ? tmpl->GetComponent<ScenarioSphere>() : nullptr) {
    // Set on the template before cloning, so that the clone is made from one already holding the
    // current state.
    s->State = state;
    engine::Transform* up = transform()->parent();
    SphereinWorld = engine::Instantiate(tmpl, giver->StagePosition, engine::Quaternion(1, 0, 0, 0),
                                        up ? up->gameObject() : nullptr);
  }
  SetCompassAndTracker();
}

void TrackingQuest::SetCompassAndTracker() {
  CharacterQuestsData* giver = character.get();
  QuestState* state = CurrentState();
  if (!giver || !state) return;
  IDialogHub* hub = IDialogHub::Instance().get();
  if (!hub) return;
  // The hub's trackers are only switched on here; switching them off is left to ChangeState and
  // UnsetQuest.
  hub->ActivateTextTracker(Current(state->cachedLocalizedString), Current(quest->cachedLocalizedString));
  if (giver->Pointer) hub->ActivateCompass(giver->StagePosition.x, giver->StagePosition.y, giver->StagePosition.z);
}

// The former quest's progress key is not touched. The new quest continues where its own key says:
// with 2 stored under its id it opens at state 2, not at 0.
void TrackingQuest::SetQuest(const QuestObject& q) {
  if (engine::GameObject* old = SphereinWorld.get()) engine::Destroy(old);
  quest = q;
  QuestID = q.id;
  engine::PlayerPrefs::SetString(kQuestIdKey, QuestID);
  engine::PlayerPrefs::Save();
  SetState();
}

void TrackingQuest::ChangeState() {
  if (engine::GameObject* old = SphereinWorld.get()) engine::Destroy(old);
  // With three states, going on from 1 gives 2, while from 2 the test 2 + 1 >= 3 holds and the
  // quest ends.
  if (!quest || static_cast<size_t>(scenstate) + 1 >= quest->_states.size()) {
    // Past the last state there is nothing to go to: the quest ends rather than sticking there.
    engine::Log::Warningf("TrackingQuest: quest \"{}\" has no state after {}; it ends", QuestID, scenstate);
    UnsetQuest();
    return;
  }
  ++scenstate;
  engine::PlayerPrefs::SetInt(QuestID, scenstate);
  engine::PlayerPrefs::Save();
  // The next giver may not ask for a compass, and SetCompassAndTracker would then leave the old
  // one showing.
  if (IDialogHub* hub = IDialogHub::Instance().get()) hub->DeactivateCompass();
  SetUpSphere();
}

void TrackingQuest::UnsetQuest() {
  hasquest = false;
  character = nullptr;
  engine::PlayerPrefs::DeleteKey(kQuestIdKey);
  // Dropping the progress too means that the quest, if taken again, starts from state 0.
  if (!QuestID.empty()) engine::PlayerPrefs::DeleteKey(QuestID);
  engine::PlayerPrefs::Save();
  if (IDialogHub* hub = IDialogHub::Instance().get()) {
    hub->DeactivateCompass();
    hub->DeactivateTextTracker();
  }
  if (engine::GameObject* old = SphereinWorld.get()) engine::Destroy(old);
  SphereinWorld = nullptr;
}

void TrackingQuest::Untrack(const std::string& why) {
  engine::Log::Error("TrackingQuest: " + why + "; no quest is tracked");
  hasquest = false;
  // With no quest CurrentState gives null, so SetCompassAndTracker does nothing until another
  // quest is set.
  quest.reset();
  character = nullptr;
}

}  // namespace world::quests
