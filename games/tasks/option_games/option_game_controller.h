#pragma once
// One option game: its questions, where their pictures stand, its decorations and its
// animations. Its routines run on the manager that plays it.
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator_controller.h"
#include "engine/async/task.h"
#include "engine/core/game_object.h"
#include "engine/render/particle_system.h"
#include "frameworks/sequencers/i_task.h"
#include "games/tasks/option_games/option.h"

namespace games::tasks::option_games {

class OptionGamesManager;

class OptionGameController : public frameworks::sequencers::ITask {
 public:
  std::vector<Option> numberOfQuestions;
  engine::Ref<engine::AnimatorOverrideController> animatorOverrideController;
  std::vector<Decoration> _decorations;
  std::vector<frameworks::utility::Position2D> _targetPositionsOfQuestionSprites;  // where picture k stands
  frameworks::utility::Position2D _questionTextPosition;
  float CustomScale = 0;  // applied when above 0
  AnimationType _animationType = AnimationType::Fade;
  engine::Ref<engine::AnimationClip> _idleAnimClip;
  engine::Ref<engine::ParticleSystem> _correctAnswerParticleEffect;

  std::vector<engine::Ref<engine::GameObject>> _questions;  // index = question number
  int score = 0;  // questions answered, and the current question

  // Builds the questions under `parent` for `manager`, which runs this game's routines.
  void SetupGame(OptionGamesManager* manager, engine::GameObject* parent);
  const Option* CurrentQuestion() const;
  engine::GameObject* CurrentQuestionObject() const;
  void NextQuestion();  // starts and returns at once
  void WrongAnswer(engine::GameObject* ob);
  void EnableCurrentQuestionColliders(bool enabled = true);
  void EnterSceneEffect();  // starts and returns at once
  engine::Task<void> ExitSceneEffect();
  engine::Task<void> CorrectAnswerEffect(engine::Vector3 position);
  bool CheckTaskComplete() override { return score >= static_cast<int>(numberOfQuestions.size()); }
  void TaskCompleted();

  const std::vector<Option>& NumberOfQuestions() const { return numberOfQuestions; }
  const std::vector<frameworks::utility::Position2D>& TargetPositionsOfQuestionSprites() const {
    return _targetPositionsOfQuestionSprites;
  }
  engine::AnimatorOverrideController* AnimatorController() const { return animatorOverrideController.get(); }
  const std::vector<Decoration>& Decorations() const { return _decorations; }
  int Score() const { return score; }
  frameworks::utility::Position2D GetQuestionTextPosition() const { return _questionTextPosition; }

  static void Reflect(engine::Reflector<OptionGameController>& r);

 private:
  engine::Ref<OptionGamesManager> manager_;
  // Sets the animator flag <type><suffix> on every picture of the current question and waits
  // as long as the clip of that name lasts.
  engine::Task<void> PlayFlag(const char* suffix);
  std::vector<engine::GameObject*> CurrentPictures() const;
};

}  // namespace games::tasks::option_games
