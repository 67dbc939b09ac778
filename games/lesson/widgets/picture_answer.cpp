/*
 * Carries a picture question from its template to a reported answer. A subclass's Spawn fills the
 * template and ends with CreateCopy; Awake then finds the TaskConstructor and calls the virtual
 * HookButtons. From there Checker sets checking_, CheckRoutine takes the verdict from Judge, waits
 * for the animation and passes the verdict to Report. Button listeners and waiting routines hold a
 * Ref to the widget and test it before use, since it can be destroyed in between. The static
 * helpers read and write an option's mark and picture, and accept a null option.
 */
#include "games/lesson/widgets/picture_answer.h"

#include "engine/animation/animator.h"
#include "engine/async/awaitables.h"
#include "engine/content/instantiate.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/device/device.h"
#include "engine/ui/canvas.h"
#include "frameworks/question_list/task_constructor.h"

namespace games::lesson::widgets {


using frameworks::question_list::TaskConstructor;

int PictureAnswer::IsCorrectAnswerId() {
  static const int id = engine::Animator::StringToHash("IsCorrectAnswer");
  return id;
}

int PictureAnswer::IsButtonClickedId() {
  static const int id = engine::Animator::StringToHash("IsButtonClicked");
  return id;
}

// A missing TaskConstructor is only logged here: the buttons are still hooked, and Report logs the
// lost answer later. Subclasses that set counters in Awake do so before calling this, as the
// buttons are live afterwards.
void PictureAnswer::Awake() {
  engine::GameObject* host = engine::GameObject::Find("Canvas");
  _taskConstructor = host ? host->GetComponent<TaskConstructor>() : nullptr;
  if (!_taskConstructor) engine::Log::Errorf("{}: no TaskConstructor on the object \"Canvas\"", name());
  HookButtons();
}

void PictureAnswer::Destroy() {
  // Qualified, because the member Destroy would otherwise hide the engine's function.
  if (_onScene) engine::Destroy(_onScene.get());
  _onScene.reset();
}

void PictureAnswer::TakeText(const Question& question) {
  if (_questionText) _questionText->setText(question.GetText());
}

// Belongs at the end of Spawn: what is set on the template afterwards does not reach this copy.
void PictureAnswer::CreateCopy(engine::Canvas* canvas) {
  _onScene = engine::Instantiate(gameObject(), canvas ? canvas->gameObject() : nullptr, false);
  if (_onScene) _onScene->SetActive(true);
}

void PictureAnswer::HookOption(engine::Button* button) {
  if (!button) {
    engine::Log::Errorf("{}: an option button is missing", name());
    return;
  }
  engine::Ref<PictureAnswer> self(this);
  engine::Ref<engine::Button> option(button);
  button->onClick.AddListener([self, option] {
    // checking_ is read at press time, so options hooked long before go dead as soon as a check
    // starts.
    if (self && option && !self->checking_) self->OnOptionPressed(option.get());
  });
}

void PictureAnswer::HookConfirm() {
  if (!_confirmButton) {
    engine::Log::Errorf("{}: no confirm button", name());
    return;
  }
  engine::Ref<PictureAnswer> self(this);
  _confirmButton->onClick.AddListener([self] {
    if (self) self->Checker();
  });
}

void PictureAnswer::EnableConfirm(bool on) {
  if (_confirmButton) _confirmButton->setEnabled(on);
}

void PictureAnswer::Checker() {
  if (checking_) return;  // a second press while the feedback plays would report twice
  checking_ = true;
  StartCheck();
}

void PictureAnswer::StartCheck() {
  // When StartRoutine does not take the routine, the check runs detached, so the answer is still
  // judged.
  if (!StartRoutine([this] { return CheckRoutine(); })) CheckRoutine().Forget();
}

engine::Task<void> PictureAnswer::CheckRoutine() {
  engine::Ref<PictureAnswer> self(this);
  // Judged before the wait, so the verdict rests on the marks as they stood when the check began.
  const bool right = Judge();
  co_await AnimationSuccessOrFail(right);
  if (self) self->Report(right);
}

engine::Task<void> PictureAnswer::AnimationSuccessOrFail(bool status) {
  engine::Ref<PictureAnswer> self(this);
  engine::Ref<engine::Animator> animator(GetComponent<engine::Animator>());
  if (animator) {
    animator->SetBool(IsCorrectAnswerId(), status);
    animator->SetBool(IsButtonClickedId(), true);
  }
  if (!status) engine::Device::Platform().Vibrate();
  engine::AnimatorController* controller = animator ? animator->runtimeController() : nullptr;
  // The loop below polls layer 0 once a frame, so the state has to exist on that layer. The
  // vibration comes earlier, so a wrong answer is felt even without an animator.
  if (!controller || controller->FindState(0, EndState) < 0) {
    // Without that state the wait would never end.
    engine::Log::Warningf("{}: no animator state \"{}\"; the answer is reported at once", name(), EndState);
    co_return;
  }
  while (self && animator && !animator->GetCurrentAnimatorStateInfo(0).IsName(EndState)) co_await engine::NextFrame();
}

void PictureAnswer::Report(bool right) {
  TaskConstructor* task = _taskConstructor.get();
  if (!task) {
    engine::Log::Errorf("{}: the TaskConstructor is gone; the answer is lost", name());
    return;
  }
  if (right)
    task->Success();
  else
    task->Fail();
}

bool PictureAnswer::IsMarked(const engine::Button* option) {
  const auto* g = option ? option->GetComponent<engine::Image>() : nullptr;
  return g && g->color == Marked;
}

// Not the opposite of IsMarked: an option without an image, or with some other colour, is neither.
bool PictureAnswer::IsUnmarked(const engine::Button* option) {
  const auto* g = option ? option->GetComponent<engine::Image>() : nullptr;
  return g && g->color == Unmarked;
}

void PictureAnswer::SetMark(engine::Button* option, bool marked) {
  if (auto* g = option ? option->GetComponent<engine::Image>() : nullptr) g->color = marked ? Marked : Unmarked;
}

void PictureAnswer::MarkOnly(const std::vector<engine::Ref<engine::Button>>& options, engine::Button* pressed) {
  // The pressed option may be cleared here too; it is marked again right after, so pressing it
  // twice leaves it marked.
  for (auto& b : options)
    if (IsMarked(b.get())) SetMark(b.get(), false);
  SetMark(pressed, true);
}

engine::Image* PictureAnswer::PictureOf(const engine::Button* option) {
  engine::GameObject* first = option && option->gameObject()->childCount() > 0 ? option->gameObject()->GetChild(0) : nullptr;
  return first ? first->GetComponent<engine::Image>() : nullptr;
}

std::string PictureAnswer::PictureName(const engine::Button* option) {
  engine::Image* picture = PictureOf(option);
  return picture ? NameOf(picture->sprite) : std::string();
}

void PictureAnswer::ShowOnOption(engine::Button* option, const engine::Ref<engine::Sprite>& sprite, bool preserveAspect) {
  engine::Image* picture = PictureOf(option);
  if (!picture) {
    engine::Log::Errorf("PictureAnswer: option {} has no picture as its first child", option ? option->name() : "?");
    return;
  }
  picture->sprite = sprite;
  // False leaves the image's present setting alone; it does not switch it off.
  if (preserveAspect) picture->preserveAspect = true;
}

std::string PictureAnswer::NameOf(const engine::Ref<engine::Sprite>& sprite) { return sprite ? sprite->name() : std::string(); }

}  // namespace games::lesson::widgets
