#pragma once
// The world's dialogue hub as quests reach it: its panels, compass and quest tracker. The hub
// (world/dialogue) registers itself when it wakes.
#include <string>
#include <vector>

#include "app/launcher/lesson_data.h"
#include "engine/core/game_object.h"
#include "engine/core/interface_ref.h"
#include "world/quests/quest_data.h"

namespace world::quests {

class IDialogHub {
 public:
  virtual ~IDialogHub() = default;
  static engine::InterfaceRef<IDialogHub>& Instance();

  virtual void ActivateQuestList() = 0;
  virtual void OpenQuestList(const std::vector<QuestObject>& quests) = 0;
  virtual void OpenLessonList(const std::vector<engine::Ref<app::launcher::LessonData>>& lessons) = 0;
  virtual void SetCharacterName(const std::string& name) = 0;
  virtual void ActivateDialog() = 0;
  virtual void DeactivateDialog() = 0;
  virtual void ActivateCompass(float x, float y, float z) = 0;
  virtual void DeactivateCompass() = 0;
  virtual void ActivateTextTracker(const std::string& stateText, const std::string& questText) = 0;
  virtual void DeactivateTextTracker() = 0;
  // The dialogue panel, under which warnings and the default reply are placed.
  virtual engine::GameObject* DialogPanel() const = 0;
  // Clears the dialogue column and shows line 0 of the current sphere's state.
  virtual void RestartDialogue() = 0;
};

}  // namespace world::quests
