#pragma once
// The jigsaw game of the game queue: its first children are the pictures, played one at a time
// (the last two children are its canvas and particles). Each finished picture is posted as a
// lesson run of its own; the continue button shows the next picture or, after the last, hands
// the queue on.
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/core/component.h"
#include "engine/render/particle_system.h"
#include "frameworks/lesson_hooks/lesson_hooks.h"
#include "frameworks/sequencers/i_task.h"
#include "games/scene/jigsaw/puzzle.h"

namespace games::scene::jigsaw {

class JigsawPuzzleGameController : public engine::Behaviour,
                                   public frameworks::sequencers::ITask,
                                   public frameworks::lesson_hooks::ILessonStatsObservable {
  KL_COMPONENT(JigsawPuzzleGameController, engine::Behaviour)

 public:
  // The first controller that woke; reads as gone once it is.
  static engine::Ref<JigsawPuzzleGameController> Instance;

  engine::Ref<engine::GameObject> jigsawCanvas;  // holds the "Repeat Button"
  engine::Ref<engine::AnimatorOverrideController> shapeAnimatorOverrideController;
  engine::Ref<engine::ParticleSystem> _particleSystem;
  engine::Ref<engine::GameObject> introObject;
  std::vector<engine::Ref<Puzzle>> puzzles;
  int CurrentPuzzle = 0;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  void StartGame();
  void Repeat();
  // The continue button: the next picture, or the hand-over after the last.
  void Continue();
  void TaskCompleted();
  Puzzle* GetCurrentPuzzle() const;
  engine::GameObject* GetContinueButton() const;
  void PlayParticleSystem(bool play);
  engine::AnimatorOverrideController* getShapeAniamtor() const { return shapeAnimatorOverrideController.get(); }
  engine::ParticleSystem* GetParticleSystem() const { return _particleSystem.get(); }
  bool CheckTaskComplete() override { return CurrentPuzzle >= static_cast<int>(puzzles.size()); }

  void RegisterLessonStart() override { frameworks::lesson_hooks::StandardLessonHooks::RegisterLessonStart(); }
  void RegisterLessonEnd() override { frameworks::lesson_hooks::StandardLessonHooks::RegisterLessonEnd(); }
  int MaxScore() const override { return 1; }
  void SetMaxScore(int) override {}
  // A right answer also closes and posts the picture's run.
  void RegisterAnswer(bool isAnswerRight) override;

  static void Reflect(engine::Reflector<JigsawPuzzleGameController>& r);
};

}  // namespace games::scene::jigsaw
