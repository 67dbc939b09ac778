#pragma once
// The world scene's interface hub: the main canvas, the character canvas with the list and
// dialogue panels, the line templates, the compass and the quest tracker. On entry it shows the
// long tutorial on a first visit and registers the day's visit, which may open the daily reward.
#include <optional>
#include <string>
#include <vector>

#include "app/launcher/lesson_view.h"
#include "core/rest/play_models.h"
#include "core/shell/window_creator.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/ui/text.h"
#include "world/dialogue/dialog_views.h"
#include "world/input_camera/mini_map.h"
#include "world/quests/dialog_hub.h"
#include "world/quests/quest_viewer.h"

namespace world::dialogue {

class CuttedWorldLauncher : public engine::Behaviour, public quests::IDialogHub {
  KL_COMPONENT(CuttedWorldLauncher, engine::Behaviour)

 public:
  static constexpr const char* IsFirstOpen = "First";
  static constexpr const char* Talking = "Talk";
  static constexpr const char* kTutorialWindow = "Long Tutorial Screen";
  static constexpr const char* kDailyRewardWindow = "Canvas Daily Reward";
  static engine::Ref<CuttedWorldLauncher>& Instance();

  engine::Ref<engine::GameObject> LauncherCanvas;
  engine::Ref<engine::GameObject> CharacterCanvas;
  engine::Ref<engine::GameObject> Dialog;
  engine::Ref<engine::GameObject> QuestList;
  engine::Ref<DialogReplicaView> Replicaprefab;
  engine::Ref<DialogReplicaView> MyReplicaprefab;
  engine::Ref<engine::Text> NameOfCharacter;
  engine::Ref<engine::GameObject> lessonScrollView;
  engine::Ref<input_camera::Compas> Compass;
  engine::Ref<quests::TrackingQuestWindow> TextTracker;
  engine::Ref<engine::GameObject> lessonContent;
  engine::Ref<engine::GameObject> DialogContent;
  engine::Ref<app::launcher::LessonView> lessonPrefab;
  engine::Ref<quests::QuestViewer> questPrefab;
  engine::Ref<core::shell::WindowCreator> windows;  // opens the tutorial and daily reward windows
  std::optional<core::rest::DailyRewardData> DailyReward;

  void Awake() override;
  void OnDestroy() override;

  void Set();
  void ActivateQuestList() override;
  void OpenQuestList(const std::vector<quests::QuestObject>& quests) override;
  void OpenLessonList(const std::vector<engine::Ref<app::launcher::LessonData>>& lessons) override;
  void SetCharacterName(const std::string& name) override;
  void ActivateDialog() override;
  void DeactivateDialog() override;
  void ActivateCompass(float x, float y, float z) override;
  void DeactivateCompass() override;
  void ActivateTextTracker(const std::string& stateText, const std::string& questText) override;
  void DeactivateTextTracker() override;
  engine::GameObject* DialogPanel() const override { return Dialog.get(); }
  void RestartDialogue() override;
  // Hides the dialogue panel and closes everything (the end views and the lesson answer's close).
  void CloseDialog();
  // The entry (tutorial, visit registration, daily reward window) has run its course.
  bool EntryDone() const { return entryDone_; }

  static void Reflect(engine::Reflector<CuttedWorldLauncher>& r);

 private:
  engine::Task<void> Entry();
  engine::Task<void> Welcome();
  bool entryDone_ = false;
  engine::GameObject* OpenWindow(const std::string& name);
};

}  // namespace world::dialogue
