#pragma once
// The sample game of the game queue: pictures ride or pop in as its level starts; a tap on the
// one tagged "Right" scores, the pictures leave, and the game reports to the queue. The first
// game of the queue starts the lesson's run, the last records and sends it; each game runs as
// one action of the scripted-action queue.
#include "engine/core/component.h"
#include "frameworks/action_queue/sa_queue.h"
#include "frameworks/lesson_hooks/lesson_hooks.h"
#include "frameworks/sequencers/i_task.h"

namespace frameworks::sequencers {

class SampleQueueGame : public engine::Behaviour, public ITask, public lesson_hooks::ILessonStatsObservable {
  KL_COMPONENT(SampleQueueGame, engine::Behaviour)

 public:
  static constexpr const char* RightTag = "Right";

  bool startsLesson = false;
  bool endsLesson = false;
  engine::Ref<action_queue::SAQueue> actions;  // set on the first game: one action per game
  float endDelay = 1.0f;                       // the pictures' way out before the queue moves on

  void Start() override;
  void OnApplicationPause(bool paused) override;
  // A picture was tapped.
  void OnAnswer(bool right);

  bool CheckTaskComplete() override { return done_; }
  void RegisterLessonStart() override { lesson_hooks::StandardLessonHooks::RegisterLessonStart(); }
  void RegisterLessonEnd() override { lesson_hooks::StandardLessonHooks::RegisterLessonEnd(); }
  int MaxScore() const override { return 1; }
  void SetMaxScore(int) override {}
  void RegisterAnswer(bool isAnswerRight) override { lesson_hooks::StandardLessonHooks::RegisterAnswer(isAnswerRight); }

  bool answered() const { return answered_; }

  static void Reflect(engine::Reflector<SampleQueueGame>& r);

 private:
  void Finish();
  bool answered_ = false;
  bool done_ = false;
};

}  // namespace frameworks::sequencers
