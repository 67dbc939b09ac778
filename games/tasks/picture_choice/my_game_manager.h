#pragma once
// The picture choice game with several answers: each level builds a two-column grid of
// pictures under a question; the child marks every picture that answers it and presses Check.
// Right only when the marked set equals the level's right set; either way a message shows and
// the next level follows. After the last level the lesson is posted and a replay is offered.
#include <set>
#include <string>
#include <vector>

#include "core/localization/localized_string.h"
#include "engine/content/assets.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/events/mouse_messages.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "frameworks/lesson_hooks/lesson_hooks.h"

namespace games::tasks::picture_choice {

struct Level {
  int levelIndex = 0;
  engine::Ref<engine::Transform> spriteBackFon;  // its sprite is every piece's backdrop
  std::vector<engine::Ref<engine::Sprite>> figuresOnLevel;
  std::vector<int> correctAnswerIndex;
  std::string levelText;
  core::localization::LocalizedString localizedString;

  static void Reflect(engine::Reflector<Level>& r);
};

class MyGameElementController;

class MyGameManager : public engine::Behaviour, public frameworks::lesson_hooks::ILessonStatsObservable {
  KL_COMPONENT(MyGameManager, engine::Behaviour)

 public:
  engine::Ref<engine::Transform> correctAnswerText;
  engine::Ref<engine::Transform> wrongAnswerText;
  engine::Ref<engine::GameObject> outro;
  engine::Ref<engine::GameObject> ButtonHolder;
  engine::Ref<engine::Transform> gameTextTransform;
  engine::Ref<engine::Transform> replayButton;
  engine::Ref<engine::Transform> nextButt;
  engine::Ref<engine::Text> gameText;
  std::vector<Level> levels;
  static inline engine::Ref<MyGameManager> Instance;
  bool inTask = false;
  int currentLevel = -1;  // index into levels of the level on screen
  std::set<int> currentSelectPieces;
  engine::Ref<engine::Transform> parent;
  int levelCounter = 0;
  bool gameEnd = false;
  engine::Ref<engine::GameObject> endPS;

  void Start() override;
  void OnApplicationPause(bool paused) override;

  void Select(MyGameElementController* piece);
  void CheckAnswer();
  void RestartGame();
  void LoadLevel();
  engine::Task<void> LevelGeneration();
  engine::Task<void> UnLoadLevel();
  engine::Task<void> CorrectAnswer();
  engine::Task<void> WrongAnswer();
  engine::Task<void> EndGame();

  void RegisterLessonStart() override;
  void RegisterAnswer(bool isAnswerRight) override;
  void RegisterLessonEnd() override;
  int MaxScore() const override { return static_cast<int>(levels.size()); }
  void SetMaxScore(int) override {}

  static void Reflect(engine::Reflector<MyGameManager>& r);

 private:
  engine::Task<void> Verdict(bool right);
};

// One picture of the grid: its backdrop is tinted green while marked.
class MyGameElementController : public engine::Behaviour, public engine::IMouseMessages {
  KL_COMPONENT(MyGameElementController, engine::Behaviour)

 public:
  engine::Ref<engine::SpriteRenderer> backFon;
  int index = 0;

  void OnMouseDown() override;
};

// The check button: presses count only while no transition runs and the game has not ended.
class ButtonCheckAnswer : public engine::Behaviour {
  KL_COMPONENT(ButtonCheckAnswer, engine::Behaviour)

 public:
  engine::Ref<engine::Button> button;
  void Awake() override;
};

class MyReplayGame : public engine::Behaviour {
  KL_COMPONENT(MyReplayGame, engine::Behaviour)

 public:
  engine::Ref<engine::Button> button;
  void Awake() override;
  void Press();
};

}  // namespace games::tasks::picture_choice
