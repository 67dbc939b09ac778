#pragma once
// The figures game: each level is a prepared group of pictures under the holder with a question
// above it; the child selects one picture and presses Check; a verdict image fades in and out
// and the next level follows either way. A level whose right index is -1 is passed by the check
// alone. After the last level the lesson is posted, the outro and end particles show and a
// replay is offered.
#include <vector>

#include "core/localization/localized_string.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/events/event_handlers.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frameworks/lesson_hooks/lesson_hooks.h"

namespace games::tasks::picture_choice {

class GameLearnFiguresElementController;

class GameLearnFigures : public engine::Behaviour, public frameworks::lesson_hooks::ILessonStatsObservable {
  KL_COMPONENT(GameLearnFigures, engine::Behaviour)

 public:
  engine::Ref<engine::Transform> gameObjHolder;
  engine::Ref<engine::Text> questionLabel;
  std::vector<core::localization::LocalizedString> levelQuestion;
  std::vector<int> correctAnswerIndex;  // -1: any check is right
  int maxLevel = 0;
  engine::Ref<engine::Transform> pravilnoImage;
  engine::Ref<engine::Transform> nepravilnoImage;
  engine::Ref<engine::Transform> restartButton;
  engine::Ref<GameLearnFiguresElementController> selectElement;
  int currentLevel = 0;  // the level on screen
  bool gameIsEnd = false;
  bool inTask = false;
  engine::Ref<engine::GameObject> Outro;
  engine::Ref<engine::GameObject> ButtonPlace;
  engine::Ref<engine::GameObject> endPS;
  static inline engine::Ref<GameLearnFigures> Instance;

  void Start() override;
  void OnApplicationPause(bool paused) override;

  void Press(GameLearnFiguresElementController* picture);
  void CheckAnswer();
  void RestartGame();
  engine::Task<void> LoadLevel();
  engine::Task<void> UnLoadLevel();
  engine::Task<void> LoadFinalScene();

  void RegisterLessonStart() override;
  void RegisterAnswer(bool isAnswerRight) override;
  void RegisterLessonEnd() override;
  int MaxScore() const override { return static_cast<int>(correctAnswerIndex.size()); }
  void SetMaxScore(int) override {}

  static void Reflect(engine::Reflector<GameLearnFigures>& r);

 private:
  void Unselect();
  int RightIndex(int level) const;
};

// A picture of a level; its mark is the tint of the image on its parent.
class GameLearnFiguresElementController : public engine::Behaviour, public engine::IPointerDownHandler {
  KL_COMPONENT(GameLearnFiguresElementController, engine::Behaviour)

 public:
  int currentElementIndex = 0;
  bool selected = false;
  engine::Ref<engine::Image> image;

  void Awake() override;
  void OnPointerDown(const engine::PointerEventData& e) override;
  void TurnOnImage();
  void TurnOffImage();

  static void Reflect(engine::Reflector<GameLearnFiguresElementController>& r);
};

class VimbloGame2CheckButton : public engine::Behaviour {
  KL_COMPONENT(VimbloGame2CheckButton, engine::Behaviour)

 public:
  engine::Ref<engine::Button> checkButton;
  void Awake() override;
};

class VimbloGame2ReplayButton : public engine::Behaviour {
  KL_COMPONENT(VimbloGame2ReplayButton, engine::Behaviour)

 public:
  engine::Ref<engine::Button> button;
  void Awake() override;
};

}  // namespace games::tasks::picture_choice
