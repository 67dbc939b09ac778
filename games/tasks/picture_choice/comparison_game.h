#pragma once
// The comparison game: each level is a prepared group of pictures under the level holder with a
// question above it; the child selects one picture and presses Check. A verdict image shows and
// the next level follows either way; after the last level the lesson is posted and a replay is
// offered. The pictures tagged "Random" change places at start and at every replay.
#include <vector>

#include "core/localization/localized_database.h"
#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/events/event_handlers.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frameworks/lesson_hooks/lesson_hooks.h"
#include "frameworks/tasks/random_holder.h"

namespace games::tasks::picture_choice {

class VimbloGameComparisonController;

class VimbloGameComparisonManager : public engine::Behaviour, public frameworks::lesson_hooks::ILessonStatsObservable {
  KL_COMPONENT(VimbloGameComparisonManager, engine::Behaviour)

 public:
  VimbloGameComparisonManager();

  engine::Ref<engine::Transform> levelHolder;
  engine::Ref<engine::Text> textBox;
  std::vector<int> levelQuestionIds;
  engine::Ref<core::localization::LocalizedDatabase> localizedDatabase;
  std::vector<int> correctAnswerIndex;
  engine::Ref<engine::Transform> correctAnswerImage;
  engine::Ref<engine::Transform> incorrectAnswerImage;
  engine::Ref<engine::Transform> replayButton;
  engine::Ref<VimbloGameComparisonController> currentSelected;
  int currentLevel = 0;  // one ahead of the level on screen
  bool gameIsEnd = false;
  bool inTask = false;
  frameworks::tasks::RandomHolder RandomHolder;
  static inline engine::Ref<VimbloGameComparisonManager> Instance;

  void Start() override;
  void OnApplicationPause(bool paused) override;

  void Press(VimbloGameComparisonController* picture);
  void CheckAnswer();
  void RestartGame();
  engine::Task<void> LoadUnloadLevel();
  engine::Task<void> EndGame();

  int Levels() const { return static_cast<int>(correctAnswerIndex.size()); }
  void RegisterLessonStart() override;
  void RegisterAnswer(bool isAnswerRight) override;
  void RegisterLessonEnd() override;
  int MaxScore() const override { return Levels(); }
  void SetMaxScore(int) override {}

  static void Reflect(engine::Reflector<VimbloGameComparisonManager>& r);

 private:
  engine::Task<void> ShowLevel(int k);
  engine::Task<void> Verdict(bool right);
  void Shuffle();
};

// A picture of a level: a UI image tinted green while it is the selection.
class VimbloGameComparisonController : public engine::Behaviour, public engine::IPointerDownHandler {
  KL_COMPONENT(VimbloGameComparisonController, engine::Behaviour)

 public:
  int currentIndex = 0;
  bool isSelected = false;
  engine::Ref<engine::Image> image;

  void Awake() override;
  void OnPointerDown(const engine::PointerEventData& e) override;
  void TurnOnImage();
  void TurnOffImage();

  static void Reflect(engine::Reflector<VimbloGameComparisonController>& r);
};

class VimbloGameComparisonCheckButton : public engine::Behaviour {
  KL_COMPONENT(VimbloGameComparisonCheckButton, engine::Behaviour)

 public:
  engine::Ref<engine::Button> _button;
  void Awake() override;
};

class VimbloGameComparisonReplayButton : public engine::Behaviour {
  KL_COMPONENT(VimbloGameComparisonReplayButton, engine::Behaviour)

 public:
  engine::Ref<engine::Button> button;
  void Awake() override;
};

}  // namespace games::tasks::picture_choice
