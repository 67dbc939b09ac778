/*
 * Runs the question list as a small state machine over `counter`, `awaiting_` and `shown_`.
 * ShowCurrentQuestion claims the turn by setting `awaiting_`, then SpawnCurrent puts the widget on
 * the canvas, directly or after the introduction's animator has reached its spawn state. The
 * widget answers through Success or Fail, and both lead to NextQuestion, which removes the widget
 * and either shows the next question or ends the lesson and brings the outro. Replay rewinds the
 * counter and enters the same loop again.
 */
#include "frameworks/question_list/task_constructor.h"

#include "core/animation_tasks/sequence/fade.h"
#include "core/localization/localization.h"
#include "core/localization/localized_text.h"
#include "engine/animation/animator.h"
#include "engine/async/awaitables.h"
#include "engine/content/instantiate.h"
#include "engine/content/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/ui/button.h"

namespace frameworks::question_list {

KL_REGISTER(TaskConstructor)

using core::animation_tasks::sequence::Fade;
using core::animation_tasks::sequence::Mode;

namespace {

// The template copied under `parent`; null (logged) when it is missing.
engine::GameObject* CopyTemplate(const char* path, engine::GameObject* parent) {
  engine::GameObject* t = engine::Resources::Load<engine::GameObject>(path);
  if (!t) {
    engine::Log::Errorf("TaskConstructor: no template \"{}\"", path);
    return nullptr;
  }
  return engine::Instantiate(t, parent, false);
}

// The first button below `root`, given `onClick`; logged when there is none.
void BindFirstButton(engine::GameObject* root, engine::Ref<TaskConstructor> self, void (TaskConstructor::*onClick)()) {
  auto* button = root->GetComponentInChildren<engine::Button>(true);
  if (!button) {
    engine::Log::Errorf("TaskConstructor: \"{}\" has no button", root->name());
    return;
  }
  // The listener holds a handle and checks it on each press, since the button may outlive the
  // component.
  button->onClick.AddListener([self, onClick] {
    if (TaskConstructor* t = self.get()) (t->*onClick)();
  });
}

void ShowDatabaseText(core::localization::DatabaseText* text, core::localization::LocalizedDatabase* db, int id) {
  text->localizedDatabase = db;
  text->localizedStringId = id;
  // The text looked its entry up when it woke, before it had these; look again and redraw.
  text->OnValueChanged();
  text->ChangeLocale(core::localization::Localization::Instance().currentLocale);
}

}  // namespace

// The canvas is looked up first because BuildIntro shows a question straight away when the
// introduction is missing, and that question is spawned on it.
void TaskConstructor::Awake() {
  canvas = engine::GameObject::FindObjectOfType<engine::Canvas>();
  RegisterLessonStart();
  BuildIntro();
}

void TaskConstructor::BuildIntro() {
  engine::GameObject* copy = CopyTemplate(IntroTemplate, gameObject());
  intro = copy;
  if (!copy) {
    // The first question is shown at once, without an introduction.
    ShowCurrentQuestion();
    return;
  }
  auto texts = copy->GetComponentsInChildren<core::localization::LocalizedTextMeshPro>(true);
  // Texts are told apart by position alone: the first one found gets the title, the second the
  // description. A template with fewer texts simply goes without the rest.
  if (texts.size() > 0) ShowDatabaseText(texts[0], localizedDatabase.get(), titleLocalizationId);
  if (texts.size() > 1) ShowDatabaseText(texts[1], localizedDatabase.get(), descriptionLocalizationId);
  BindFirstButton(copy, engine::Ref<TaskConstructor>(this), &TaskConstructor::ShowCurrentQuestion);
}

void TaskConstructor::OnApplicationPause(bool) { lesson_hooks::StandardLessonHooks::OnApplicationPause(); }

void TaskConstructor::ShowCurrentQuestion() {
  if (awaiting_) return;  // a second press while the question is on its way or shown
  if (counter < 0 || counter >= static_cast<int>(questions.size())) return;  // an empty list spawns nothing
  // Set before the wait begins, so that further presses during the introduction's animation cannot
  // start a second spawn.
  awaiting_ = true;
  if (intro && intro->activeInHierarchy()) {
    // If the routine cannot be started, the question is spawned without waiting; otherwise
    // `awaiting_` would stay set with nothing on screen.
    if (!StartRoutine([this] { return SpawnWhenIntroReady(); })) SpawnCurrent();
    return;
  }
  SpawnCurrent();
}

engine::Task<void> TaskConstructor::SpawnWhenIntroReady() {
  engine::Ref<TaskConstructor> self(this);
  engine::Ref<engine::GameObject> shownIntro = intro;
  engine::Ref<engine::Animator> animator(shownIntro->GetComponent<engine::Animator>());
  // A missing animator yields a null controller and so takes the same branch as a missing state.
  engine::AnimatorController* controller = animator ? animator->runtimeController() : nullptr;
  if (!controller || controller->FindState(0, SpawnState) < 0) {
    // Without that state the wait would never end.
    engine::Log::Warningf("TaskConstructor: the introduction has no animator state \"{}\"; the question is shown at once", SpawnState);
  } else {
    bool logged = false;
    // The conditions are tested again each frame, so hiding or destroying the introduction also
    // ends the wait and lets the question appear.
    while (animator && shownIntro && shownIntro->activeInHierarchy() &&
           !animator->GetCurrentAnimatorStateInfo(0).IsName(SpawnState)) {
      if (!logged) engine::Log::Info("ZDRASTE");
      logged = true;
      co_await engine::NextFrame();
      // The component may have been destroyed while the coroutine was suspended, so `self` is
      // checked before any member is used again.
      if (!self) co_return;
    }
  }
  self->SpawnCurrent();
}

void TaskConstructor::SpawnCurrent() {
  if (counter < 0 || counter >= static_cast<int>(questions.size())) {
    awaiting_ = false;
    return;
  }
  // A skipped question still uses up one of the run's `questionsCount` places. NextQuestion calls
  // back into ShowCurrentQuestion, so several skipped questions in a row nest their calls until
  // one can be shown or the run ends.
  if (!questions[counter].Spawn(canvas.get())) {
    // A question that cannot be shown is passed over, unanswered.
    NextQuestion();
    return;
  }
  // Set only after Spawn has returned, so an answer reported from inside Spawn is ignored.
  shown_ = true;
}

void TaskConstructor::Success() {
  if (!awaiting_ || !shown_) {
    engine::Log::Warning("TaskConstructor: an answer came while no question waits for one; ignored");
    return;
  }
  // The answer is registered first, because NextQuestion may register the end of the lesson.
  RegisterAnswer(true);
  NextQuestion();
}

void TaskConstructor::Fail() {
  if (!awaiting_ || !shown_) {
    engine::Log::Warning("TaskConstructor: an answer came while no question waits for one; ignored");
    return;
  }
  NextQuestion();
}

// The widget is removed while `counter` still points at its question, and both flags are cleared
// before the next show, which would otherwise return at once.
void TaskConstructor::NextQuestion() {
  if (counter >= 0 && counter < static_cast<int>(questions.size())) questions[counter].Destroy();
  shown_ = false;
  awaiting_ = false;
  // With `questionsCount` 3 and five questions, the run ends after index 2, since 2 + 1 == 3. A
  // `questionsCount` of 0 never matches, so the run then goes to the end of the list.
  if (counter + 1 == questionsCount || counter + 1 >= static_cast<int>(questions.size())) {
    RegisterLessonEnd();
    awaiting_ = true;  // nothing more is shown until the replay
    ShowOutro().Forget();
    return;
  }
  ++counter;
  ShowCurrentQuestion();
}

engine::Task<void> TaskConstructor::ShowOutro() {
  engine::Ref<TaskConstructor> self(this);
  if (!fadeGame) co_await Fade(engine::Ref<engine::Component>(this), Mode::Out).RunTask();
  // The fade can outlast the component, so everything after it goes through the checked handle.
  if (!self) co_return;
  engine::GameObject* copy = CopyTemplate(OutroTemplate, self->gameObject());
  self->outro = copy;
  if (copy) BindFirstButton(copy, self, &TaskConstructor::Replay);
}

void TaskConstructor::Replay() {
  if (!outro) return;  // pressed again before the outro went
  counter = 0;
  engine::Destroy(outro.get());
  outro.reset();
  // Lifts the block NextQuestion left at the end of the run; without this ShowCurrentQuestion
  // would return without showing anything.
  awaiting_ = false;
  RegisterLessonStart();
  ShowCurrentQuestion();
}

void TaskConstructor::Reflect(engine::Reflector<TaskConstructor>& r) {
  r.Field("localizedDatabase", &TaskConstructor::localizedDatabase)
      .Field("titleLocalizationId", &TaskConstructor::titleLocalizationId)
      .Field("descriptionLocalizationId", &TaskConstructor::descriptionLocalizationId)
      .Field("questionsCount", &TaskConstructor::questionsCount)
      .Field("questions", &TaskConstructor::questions)
      .Field("counter", &TaskConstructor::counter)
      .Method("Success", &TaskConstructor::Success)
      .Method("Fail", &TaskConstructor::Fail)
      .Method("Replay", &TaskConstructor::Replay);
}

}  // namespace frameworks::question_list
