#pragma once
// Answer widgets of the 3D world's dialogue that start a lesson. The world is not part of this
// module: it installs the quest and dialogue actions when it loads.
#include <functional>
#include <string>

#include "app/launcher/lesson_data.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace app::launcher {

class OpenGame : public engine::Behaviour {
  KL_COMPONENT(OpenGame, engine::Behaviour)

 public:
  // TrackingQuest.Instance.ChangeState of the world.
  static inline std::function<void()> advanceTrackedQuest;
  // CuttedWorldLauncher.Instance.DeactivateDialog and hiding its dialogue canvas.
  static inline std::function<void()> closeWorldDialog;

  engine::Ref<LessonData> lesson;
  engine::Ref<engine::Image> image;
  engine::Ref<engine::Text> Replicatext;
  std::string answer;

  // Advances the tracked quest by one state, then opens the lesson.
  virtual void OnButton();
  void CloseButton();

  static void Reflect(engine::Reflector<OpenGame>& r);

 protected:
  void OpenLesson();
};

// Opens the lesson without advancing a quest.
class OpenGame2 : public OpenGame {
  KL_COMPONENT(OpenGame2, OpenGame)

 public:
  void OnButton() override;
};

}  // namespace app::launcher
