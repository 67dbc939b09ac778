#pragma once
// The rebus scene game: a series of picture puzzles, each solved by typing its word. A hint
// flashes the answer, a wrong answer flashes a cross, a right one plays particles and moves on;
// the end shows a picture and a Repeat button. The run is recorded in the lesson statistics.
#include <string>
#include <vector>

#include "engine/async/task.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/render/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "frameworks/lesson_hooks/lesson_hooks.h"
#include "frameworks/sequencers/i_task.h"
#include "games/scene/rebus/sprite_and_text.h"

namespace games::scene::rebus {

class RebusGameController : public engine::Behaviour,
                            public frameworks::sequencers::ITask,
                            public frameworks::lesson_hooks::ILessonStatsObservable {
  KL_COMPONENT(RebusGameController, engine::Behaviour)

 public:
  // The live controller; a newer one destroys the one before.
  static engine::Ref<RebusGameController> Instance;

  core::localization::LocalizedString TitleText;
  engine::Ref<engine::Text> TitleTextObject;
  engine::Ref<engine::Text> HintTextObject;
  engine::Ref<engine::Button> HintButton;
  engine::Ref<engine::InputField> inputField;
  engine::Ref<engine::Image> RebusImagePlaceholder;
  engine::Ref<engine::Image> incorrectImage;
  engine::Ref<engine::GameObject> UIElements;
  std::vector<SpriteAndText> Questions;
  engine::Ref<engine::ParticleSystem> _particleSystem;
  engine::Ref<engine::GameObject> RepeatButton;
  engine::Ref<engine::GameObject> EndGameImage;
  // The panel the scene's start control hides (StartGame's argument there).
  engine::Ref<engine::GameObject> introPanel;

  int currentLevel = -1;
  engine::Ref<engine::ParticleSystem> _particleSystem2;
  bool animationPlaying = false;
  engine::Ref<engine::GameObject> endPS;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  void StartGame(engine::GameObject* introParent);
  // Judges the typed text against the current answer; returns at once.
  void CheckAnswer();
  void NextLevel();
  void ShowHint();
  void ShowIncorrect();
  // The current rebus's answer in the current language, blanks around it removed.
  std::string CurrentAnswer() const;
  // Whether a typed text is the answer: the answer trimmed, the text as typed, case ignored.
  static bool IsRightAnswer(const std::string& typed, const std::string& answer);

  bool CheckTaskComplete() override;
  void RegisterLessonStart() override;
  void RegisterLessonEnd() override;
  int MaxScore() const override { return static_cast<int>(Questions.size()); }
  void SetMaxScore(int) override {}
  void RegisterAnswer(bool isAnswerRight) override;

  static void Reflect(engine::Reflector<RebusGameController>& r);

 private:
  void Init();
  void StartFromIntro() { StartGame(introPanel.get()); }
  void TaskCompleted();
  static engine::Task<void> RightAnswer(engine::Ref<RebusGameController> self);
  static engine::Task<void> EndSequence(engine::Ref<RebusGameController> self);
  // Fades in, holds a second, fades out; a newer level ends it.
  static engine::Task<void> Flash(engine::Ref<RebusGameController> self, engine::Ref<engine::Graphic> graphic, int generation);
  int fadeGeneration_ = 0;
};

}  // namespace games::scene::rebus
