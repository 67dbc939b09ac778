#pragma once
// A lesson played as a sequence: an optional introduction, the questions in list order, each
// answered with the shared Next button and judged with a spoken phrase, then a final scene whose
// reset button plays it again. Records and posts the lesson's statistics.
#include <functional>
#include <vector>

#include "engine/async/task.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "frameworks/lesson_hooks/lesson_hooks.h"
#include "frameworks/sequencers/i_task.h"
#include "games/question/final_scene.h"
#include "games/question/main_elements.h"
#include "games/question/question.h"

namespace engine {
class Text;
}

namespace games::question {

class GameConstructor : public engine::Behaviour,
                        public frameworks::lesson_hooks::ILessonStatsObservable,
                        public frameworks::sequencers::ITask {
  KL_COMPONENT(GameConstructor, engine::Behaviour)

 public:
  static constexpr const char* ExitButtonTemplate = "ToLauncher Button";

  MainElements main;
  std::vector<Question> questions;
  FinalScene finalScene;
  int score = 0;
  int currentQuestion = -1;
  std::function<void()> onUpdate;
  engine::Ref<engine::GameObject> finalSceneParent;
  int maxBal = 0;

  bool isAnimating() const { return isAnimating_; }
  // A question is shown and no change to the next one runs: its game takes answers.
  bool TakesAnswers() const { return active_ == Active::Question && !isAnimating_; }

  void Awake() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

  void Init();
  void Next();
  void NextButtonCLicked();
  void TaskCompleted();
  void RestartGame();
  engine::Task<void> CorrectAnswerEffect();
  engine::Task<void> WrongAnswerEffect();

  // The question on screen; none while the introduction, nothing or the final scene shows.
  Question* GetCurrentQuestion();
  bool IntroductionShown() const { return active_ == Active::Introduction; }
  void SetOnUpdate(std::function<void()> callback) { onUpdate = std::move(callback); }
  void SetCurrentAudioClip(const engine::Ref<engine::AudioClip>& clip) { main.currentSound = clip; }
  void PlayCurrentAudioClip();
  engine::Button* GetNextButton() const { return main.NextButton.get(); }
  void SetNextInteractable(bool on) const;
  engine::Text* NextButton() const;
  engine::Button* GetHelpButton() const { return main.HelpButton.get(); }
  engine::GameObject* GetHelpButtonParent() const;
  engine::TextMesh3D* GetMainTextObject() const { return main.MainTextObject.get(); }
  engine::TextMesh3D* GetHeaderTextObject() const { return main.HeaderTextObject.get(); }
  engine::AudioSource* GetBackgroundAudioSource() const { return main.backgroundMusicAudioSource.get(); }
  engine::AudioSource* GetSoundsAudioSource() const { return main.soundsAudioSource.get(); }
  OptionsNavigator* GetOptionsNavigator() const { return main.optionsNavigatorPrefab.get(); }
  // A procedure of the lesson: it ends with the lesson's object.
  void Run(std::function<engine::Task<void>()> make) { StartRoutine(std::move(make)); }

  bool CheckTaskComplete() override { return currentQuestion == static_cast<int>(questions.size()); }
  void RegisterLessonStart() override { frameworks::lesson_hooks::StandardLessonHooks::RegisterLessonStart(); }
  void RegisterLessonEnd() override { frameworks::lesson_hooks::StandardLessonHooks::RegisterLessonEnd(); }
  int MaxScore() const override { return maxBal; }
  void SetMaxScore(int value) override { maxBal = value; }
  void RegisterAnswer(bool isAnswerRight) override {
    frameworks::lesson_hooks::StandardLessonHooks::RegisterAnswer(isAnswerRight);
  }

  bool restarting() const { return restarting_; }
  engine::GameObject* exitButton() const { return exitButton_.get(); }

  static void Reflect(engine::Reflector<GameConstructor>& r);

 private:
  enum class Active { None, Introduction, Question, Final };
  engine::Task<void> NextRoutine();
  engine::Task<void> Answered();
  engine::Task<void> AnswerEffect(bool right);
  engine::Task<void> Restart();
  void PlaceExitButton();

  bool isAnimating_ = false;
  bool restarting_ = false;  // a restart runs: further presses of the reset button are ignored
  Active active_ = Active::None;
  int activeIndex_ = -1;
  engine::Ref<engine::GameObject> exitButton_;
};

}  // namespace games::question
