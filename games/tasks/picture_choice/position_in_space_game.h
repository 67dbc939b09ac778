#pragma once
// The position-in-space game: as the comparison game, with its own order of steps: the lesson
// start is stamped after the first level is shown and at every replay, the selection stays
// tinted through the verdict, and the replay button brings the end particles each time the end
// screen shows it.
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

class PositionInSpaceElementController;

class PositionInSpaceGameManager : public engine::Behaviour, public frameworks::lesson_hooks::ILessonStatsObservable {
  KL_COMPONENT(PositionInSpaceGameManager, engine::Behaviour)

 public:
  PositionInSpaceGameManager();

  engine::Ref<engine::Transform> gameElementHolder;
  engine::Ref<engine::Text> gameTextBox;
  std::vector<int> gameQuestion;
  engine::Ref<core::localization::LocalizedDatabase> localizedDatabase;
  std::vector<int> correctAnswerIndex;
  engine::Ref<engine::Transform> imageCorrectAnswer;
  engine::Ref<engine::Transform> imageIncorrectAnswer;
  engine::Ref<engine::Transform> replayButton;
  engine::Ref<PositionInSpaceElementController> selectedElement;
  int currentGameLevel = 0;  // one ahead of the level on screen
  bool gameIsEnd = false;
  bool inTask = false;
  frameworks::tasks::RandomHolder RandomHolder;
  static inline engine::Ref<PositionInSpaceGameManager> Instance;

  void Start() override;
  void OnApplicationPause(bool paused) override;

  void Press(PositionInSpaceElementController* picture);
  void CheckAnswer();
  void RestartGame();
  engine::Task<void> LoadUnloadLevel();
  engine::Task<void> LoadFinalScene();

  int Levels() const { return static_cast<int>(correctAnswerIndex.size()); }
  void RegisterLessonStart() override;
  void RegisterAnswer(bool isAnswerRight) override;
  void RegisterLessonEnd() override;
  int MaxScore() const override { return Levels(); }
  void SetMaxScore(int) override {}

  static void Reflect(engine::Reflector<PositionInSpaceGameManager>& r);

 private:
  engine::Task<void> ShowLevel(int k);
  void Unselect();
  void Shuffle();
};

class PositionInSpaceElementController : public engine::Behaviour, public engine::IPointerDownHandler {
  KL_COMPONENT(PositionInSpaceElementController, engine::Behaviour)

 public:
  int index = 0;
  bool isSelected = false;
  engine::Ref<engine::Image> image;

  void Awake() override;
  void OnPointerDown(const engine::PointerEventData& e) override;
  void TurnOnImage();
  void TurnOffImage();

  static void Reflect(engine::Reflector<PositionInSpaceElementController>& r);
};

class PositionInSpaceCheckButton : public engine::Behaviour {
  KL_COMPONENT(PositionInSpaceCheckButton, engine::Behaviour)

 public:
  engine::Ref<engine::Button> checkButton;
  void Awake() override;
};

// Shown by the end screen: hides the check button's holder and brings the end particles.
class PositionInSpaceReplayButton : public engine::Behaviour {
  KL_COMPONENT(PositionInSpaceReplayButton, engine::Behaviour)

 public:
  engine::Ref<engine::Button> _button;
  engine::Ref<engine::GameObject> Next;
  engine::Ref<engine::GameObject> endPS;

  void Awake() override;
  void OnEnable() override;
  void Press();

  static void Reflect(engine::Reflector<PositionInSpaceReplayButton>& r);
};

}  // namespace games::tasks::picture_choice
