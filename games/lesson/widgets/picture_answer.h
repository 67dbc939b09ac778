#pragma once
// What the picture-answer widgets share. Spawn runs on the widget template: it fills the template
// for the question and copies it under the lesson's canvas; the child plays on the copy, which
// finds the lesson on the object "Canvas", marks options by their background colour (pure green
// marked, pure white not), and reports once its animator reaches "End".
#include <string>
#include <vector>

#include "engine/async/task.h"
#include "engine/content/assets.h"
#include "engine/core/math.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frameworks/question_list/answer.h"
#include "frameworks/question_list/question.h"

namespace frameworks::question_list {
class TaskConstructor;
}

namespace games::lesson::widgets {

using frameworks::question_list::Question;

class PictureAnswer : public frameworks::question_list::Answer {
  KL_COMPONENT(PictureAnswer, frameworks::question_list::Answer)

 public:
  static constexpr const char* EndState = "End";
  static constexpr engine::Color Marked = engine::Color::green();
  static constexpr engine::Color Unmarked = engine::Color::white();

  engine::Ref<engine::Text> _questionText;
  engine::Ref<engine::Button> _confirmButton;
  engine::Ref<frameworks::question_list::TaskConstructor> _taskConstructor;  // on the copy
  engine::Ref<engine::GameObject> _onScene;                                   // on the template: its copy

  // On the copy: finds the lesson and hooks the buttons.
  void Awake() override;
  void Destroy() override;

  // The confirm button's press. One check per copy: once it starts, options and confirm are ignored.
  void Checker();
  bool checking() const { return checking_; }

  static int IsCorrectAnswerId();
  static int IsButtonClickedId();

  // Option buttons: the background (the button's own image) carries the mark, the first child's
  // image the picture.
  static bool IsMarked(const engine::Button* option);
  static bool IsUnmarked(const engine::Button* option);
  static void SetMark(engine::Button* option, bool marked);
  // Single marking: the pressed option green, every other white.
  static void MarkOnly(const std::vector<engine::Ref<engine::Button>>& options, engine::Button* pressed);
  static engine::Image* PictureOf(const engine::Button* option);
  static std::string PictureName(const engine::Button* option);
  static void ShowOnOption(engine::Button* option, const engine::Ref<engine::Sprite>& sprite, bool preserveAspect);
  // Pictures compare by their asset names; a missing picture has none.
  static std::string NameOf(const engine::Ref<engine::Sprite>& sprite);

  static void Reflect(engine::Reflector<PictureAnswer>&) {}

 protected:
  // The question text, taken once, as the template is filled.
  void TakeText(const Question& question);
  // The template's copy under the canvas, kept in _onScene.
  void CreateCopy(engine::Canvas* canvas);
  // Calls `press` with the button whenever it is pressed and no check runs.
  void HookOption(engine::Button* button);
  void HookConfirm();
  void EnableConfirm(bool on);

  virtual void HookButtons() {}
  virtual void OnOptionPressed(engine::Button* /*option*/) {}
  // The verdict of the check; the default check judges, plays the feedback and reports.
  virtual bool Judge() { return false; }
  virtual engine::Task<void> CheckRoutine();

  // Sets the animator's bools, vibrates once when wrong, and waits for the state "End".
  engine::Task<void> AnimationSuccessOrFail(bool status);
  // TaskConstructor.Success or Fail.
  void Report(bool right);
  // Runs `CheckRoutine` as the copy's routine (or at once without a live object).
  void StartCheck();

 private:
  bool checking_ = false;
};

}  // namespace games::lesson::widgets
