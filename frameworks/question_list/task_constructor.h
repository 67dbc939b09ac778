#pragma once
// A lesson played as a list of questions on the scene object "Canvas": an introduction from the
// template "Intro" whose button starts the first question, each question shown by its answer
// widget until the widget reports, then the result and an outro from the template "Outro" whose
// button plays the list again.
#include <vector>

#include "core/localization/localized_database.h"
#include "engine/async/task.h"
#include "engine/ui/canvas.h"
#include "frameworks/lesson_hooks/lesson_hooks.h"
#include "frameworks/question_list/question.h"
#include "frameworks/tasks/task_parent.h"

namespace frameworks::question_list {

class TaskConstructor : public tasks::TaskParent, public lesson_hooks::ILessonStatsObservable {
  KL_COMPONENT(TaskConstructor, tasks::TaskParent)

 public:
  static constexpr const char* IntroTemplate = "Intro";
  static constexpr const char* OutroTemplate = "Outro";
  static constexpr const char* SpawnState = "QuestionSpawnCommand";

  engine::Ref<core::localization::LocalizedDatabase> localizedDatabase;
  int titleLocalizationId = 0;
  int descriptionLocalizationId = 0;
  int questionsCount = 0;  // questions a run plays; the end of the list ends it too
  std::vector<Question> questions;
  int counter = 0;
  engine::Ref<engine::Canvas> canvas;
  engine::Ref<engine::GameObject> intro;
  engine::Ref<engine::GameObject> outro;

  void Awake() override;
  void OnApplicationPause(bool paused) override;

  // The shown question was answered right / wrong; called by the widget's copy.
  void Success();
  void Fail();

  void RegisterLessonStart() override { lesson_hooks::StandardLessonHooks::RegisterLessonStart(); }
  void RegisterLessonEnd() override { lesson_hooks::StandardLessonHooks::RegisterLessonEnd(); }
  void RegisterAnswer(bool isAnswerRight) override { lesson_hooks::StandardLessonHooks::RegisterAnswer(isAnswerRight); }
  int MaxScore() const override { return questionsCount; }
  void SetMaxScore(int) override {}

  // Shows question `counter` (at once, or once the introduction reaches its spawn state).
  void ShowCurrentQuestion();
  // The outro's button: the list from its first question, without the introduction.
  void Replay();

  // A question is on its way or shown and waits for its answer.
  bool awaitingAnswer() const { return awaiting_; }

  static void Reflect(engine::Reflector<TaskConstructor>& r);

 private:
  void BuildIntro();
  void SpawnCurrent();
  void NextQuestion();
  engine::Task<void> SpawnWhenIntroReady();
  engine::Task<void> ShowOutro();

  bool awaiting_ = false;  // set from the show until the answer; a second show or report is ignored
  bool shown_ = false;     // the widget of `counter` is on the canvas
};

}  // namespace frameworks::question_list
