/*
 * Shows, hides and fills the world scene's panels through the object references it holds. Awake
 * publishes the launcher as the singleton and as the quests' dialog hub, then starts the entry
 * routine. Opening a list or a dialogue goes through Set, which hides the main canvas and requests
 * the talk lock; DeactivateDialog undoes both. Panel methods check their references first, so an
 * unassigned one is skipped.
 */
#include "world/dialogue/cutted_world_launcher.h"

#include "core/rest/server_requests.h"
#include "engine/async/awaitables.h"
#include "engine/content/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/button.h"
#include "world/dialogue/quest_connected.h"
#include "world/input_camera/projectionist.h"
#include "world/quests/tracking_quest.h"
#include "world/save/handler.h"

namespace world::dialogue {

KL_REGISTER(CuttedWorldLauncher)

namespace {
// The initialiser exists for its side effect: it registers a hook that clears the singleton on a
// runtime reset, since the function-local static would otherwise keep its old value. The returned
// true only gives the constant something to hold.
const bool kResetHook = [] {
  engine::Runtime::AddResetHook([] { CuttedWorldLauncher::Instance() = nullptr; });
  return true;
}();

void SetShown(const engine::Ref<engine::GameObject>& g, bool shown) {
  if (engine::GameObject* o = g.get()) o->SetActive(shown);
}

void DestroyChildren(const engine::Ref<engine::GameObject>& parent) {
  if (engine::GameObject* p = parent.get())
    for (const auto& child : p->children()) engine::Destroy(child.get());
}

void RefreshTracker() {
  if (quests::TrackingQuest* t = quests::TrackingQuest::Instance().get()) t->SetCompassAndTracker();
}
}  // namespace

engine::Ref<CuttedWorldLauncher>& CuttedWorldLauncher::Instance() {
  // Created on first use, so callers do not depend on the order in which files initialise their
  // statics.
  static engine::Ref<CuttedWorldLauncher> instance;
  return instance;
}

void CuttedWorldLauncher::Reflect(engine::Reflector<CuttedWorldLauncher>& r) {
  // Lists the object references by name. DailyReward is left out because it is filled from the
  // server's reply at run time.
  r.Field("LauncherCanvas", &CuttedWorldLauncher::LauncherCanvas)
      .Field("CharacterCanvas", &CuttedWorldLauncher::CharacterCanvas)
      .Field("Dialog", &CuttedWorldLauncher::Dialog)
      .Field("QuestList", &CuttedWorldLauncher::QuestList)
      .Field("Replicaprefab", &CuttedWorldLauncher::Replicaprefab)
      .Field("MyReplicaprefab", &CuttedWorldLauncher::MyReplicaprefab)
      .Field("NameOfCharacter", &CuttedWorldLauncher::NameOfCharacter)
      .Field("lessonScrollView", &CuttedWorldLauncher::lessonScrollView)
      .Field("Compass", &CuttedWorldLauncher::Compass)
      .Field("TextTracker", &CuttedWorldLauncher::TextTracker)
      .Field("lessonContent", &CuttedWorldLauncher::lessonContent)
      .Field("DialogContent", &CuttedWorldLauncher::DialogContent)
      .Field("lessonPrefab", &CuttedWorldLauncher::lessonPrefab)
      .Field("questPrefab", &CuttedWorldLauncher::questPrefab)
      .Field("windows", &CuttedWorldLauncher::windows);
  r.Method("DeactivateDialog", &CuttedWorldLauncher::DeactivateDialog);
  r.Method("CloseDialog", &CuttedWorldLauncher::CloseDialog);
}

void CuttedWorldLauncher::Awake() {
  Instance() = this;
  IDialogHub::Instance() = this;
  // Started last, so that code reached from the entry routine already finds both references set.
  StartRoutine([this] { return Entry(); });
}

void CuttedWorldLauncher::OnDestroy() {
  // Clears the hub only while it still points here. If a newer launcher has run Awake before this
  // one is destroyed, its registration survives.
  if (IDialogHub::Instance().get() == this) IDialogHub::Instance() = nullptr;
}

engine::GameObject* CuttedWorldLauncher::OpenWindow(const std::string& name) {
  // The assigned creator wins over the global one. Callers take a null result to mean that no
  // window opened.
  core::shell::WindowCreator* creator = windows ? windows.get() : core::shell::WindowCreator::Instance.get();
  if (!creator) {
    engine::Log::Errorf("CuttedWorldLauncher: no window creator for \"{}\"", name);
    return nullptr;
  }
  return creator->CreateWindow(name);
}

// Welcome can leave early, after a failed registration or a reply without data. Setting the flag
// in this wrapper covers those paths as well as the full run.
engine::Task<void> CuttedWorldLauncher::Entry() {
  co_await Welcome();
  entryDone_ = true;
}

engine::Task<void> CuttedWorldLauncher::Welcome() {
  bool tutorial = false;
  // Remembers whether this run opened the tutorial, so that the release below does not touch a
  // lock taken by something else.
  if (!engine::PlayerPrefs::HasKey(IsFirstOpen)) tutorial = OpenWindow(kTutorialWindow) != nullptr;
  // Nothing here writes the key: the wait lasts until other code stores it. On later visits the
  // key exists and the wait passes at once.
  co_await engine::WaitUntil([] { return engine::PlayerPrefs::HasKey(CuttedWorldLauncher::IsFirstOpen); });
  // The tutorial only hides itself when done; the lock its window took goes with it.
  if (tutorial) save::Handler::Talk(false);
  core::rest::Jsend<std::optional<core::rest::DailyRewardData>> reply;
  try {
    reply = co_await core::rest::ServerRequests::RegisterDailyRewardSession();
  } catch (const std::exception& e) {
    engine::Log::Warningf("CuttedWorldLauncher: the visit was not registered: {}", e.what());
    co_return;
  }
  // Without data there is no reward to show, and DailyReward keeps its earlier value.
  if (!reply.data) co_return;
  DailyReward = reply.data;
  if (engine::GameObject* window = OpenWindow(kDailyRewardWindow)) {
    // Closing the window gives the world its input back.
    for (engine::Button* b : window->GetComponentsInChildren<engine::Button>(true))
      b->onClick.AddListener([] { save::Handler::Talk(false); });
  }
  RefreshTracker();
}

// The shared half of opening a panel. Each call needs a later DeactivateDialog, which brings the
// main canvas back and ends the lock.
void CuttedWorldLauncher::Set() {
  SetShown(LauncherCanvas, false);
  save::Handler::Talk(true);
}

// Removes the old rows, so call it before OpenQuestList or OpenLessonList; in the other order the
// new rows would be destroyed.
void CuttedWorldLauncher::ActivateQuestList() {
  SetShown(CharacterCanvas, true);
  DestroyChildren(lessonContent);
  DestroyChildren(DialogContent);
  SetShown(QuestList, true);
  Set();
}

// Appends without clearing. Quests and lessons share lessonContent, so calling both builds one
// combined list in call order.
void CuttedWorldLauncher::OpenQuestList(const std::vector<quests::QuestObject>& list) {
  quests::QuestViewer* tmpl = questPrefab.get();
  engine::GameObject* content = lessonContent.get();
  if (!tmpl || !content) return;
  for (const quests::QuestObject& q : list)
    if (quests::QuestViewer* entry = engine::Instantiate(tmpl, content)) entry->Init(q);
}

void CuttedWorldLauncher::OpenLessonList(const std::vector<engine::Ref<app::launcher::LessonData>>& lessons) {
  app::launcher::LessonView* tmpl = lessonPrefab.get();
  engine::GameObject* content = lessonContent.get();
  if (!tmpl || !content) return;
  for (const auto& lesson : lessons)
    if (app::launcher::LessonView* entry = engine::Instantiate(tmpl, content)) entry->Init(lesson.get());
}

void CuttedWorldLauncher::SetCharacterName(const std::string& name) {
  if (engine::Text* label = NameOfCharacter.get()) label->setText(name);
}

void CuttedWorldLauncher::ActivateDialog() {
  engine::GameObject* list = QuestList.get();
  // There are two ways in. From an open quest list the character canvas and the lock are already
  // in place, so only the panels are swapped. From the world itself nothing is prepared, so the
  // canvas is shown and Set runs here.
  if (list && list->activeSelf()) {
    list->SetActive(false);
  } else {
    SetShown(CharacterCanvas, true);
    Set();
  }
  SetShown(Dialog, true);
}

// Empties both content areas and returns to the main canvas. Dialog keeps its own active flag,
// which is why CloseDialog hides it first.
void CuttedWorldLauncher::DeactivateDialog() {
  DestroyChildren(lessonContent);
  DestroyChildren(DialogContent);
  SetShown(LauncherCanvas, true);
  SetShown(CharacterCanvas, false);
  // A lock asked for in this very frame counts: it would otherwise apply after this and stick.
  if (save::Handler::lockRequested()) {
    if (input_camera::Projectionist* cam = input_camera::Projectionist::Instance().get()) cam->EndTalk();
    save::Handler::Talk(false);
  }
  RefreshTracker();
}

void CuttedWorldLauncher::CloseDialog() {
  SetShown(Dialog, false);
  DeactivateDialog();
}

void CuttedWorldLauncher::RestartDialogue() {
  if (QuestConnected* cursor = QuestConnected::Instance().get()) cursor->SetInstance();
}

void CuttedWorldLauncher::ActivateCompass(float x, float y, float z) {
  if (input_camera::Compas* c = Compass.get()) {
    // The target is set before activation, so the compass never becomes active with an old
    // destination.
    c->Destination = {x, y, z};
    c->gameObject()->SetActive(true);
  }
}

void CuttedWorldLauncher::DeactivateCompass() {
  if (input_camera::Compas* c = Compass.get()) c->gameObject()->SetActive(false);
}

void CuttedWorldLauncher::ActivateTextTracker(const std::string& stateText, const std::string& questText) {
  quests::TrackingQuestWindow* tracker = TextTracker.get();
  if (!tracker) return;
  tracker->gameObject()->SetActive(true);
  engine::Log::Info(stateText + " " + std::string(41, '!') + " " + questText);
  // Each label is checked separately, so a tracker with only one of them assigned still shows that
  // text.
  if (engine::Text* t = tracker->questText.get()) t->setText(questText);
  if (engine::Text* t = tracker->stateText.get()) t->setText(stateText);
}

void CuttedWorldLauncher::DeactivateTextTracker() {
  if (quests::TrackingQuestWindow* tracker = TextTracker.get()) tracker->gameObject()->SetActive(false);
}

}  // namespace world::dialogue
