#pragma once
// A yes/no widget: one picture of the question's, drawn at random, and two buttons (the child
// says whether it is the right one). The copy plays its animator's answer and reports once the
// animator reaches "End".
#include <vector>

#include "engine/async/task.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frameworks/question_list/answer.h"

namespace frameworks::question_list {

class TaskConstructor;

class BoolSingleImageAnswer : public Answer {
  KL_COMPONENT(BoolSingleImageAnswer, Answer)

 public:
  static constexpr const char* EndState = "End";

  engine::Ref<engine::Text> text;
  engine::Ref<engine::Image> imageOnScene;
  engine::Ref<engine::Sprite> correctSprite;
  std::vector<engine::Ref<engine::Sprite>> sprites;
  int spawnSpriteId = 0;
  engine::Ref<TaskConstructor> taskConstructor;
  engine::Ref<engine::GameObject> onScene;  // on the template: its copy on the canvas

  void Awake() override;
  void Spawn(const Question& question, engine::Canvas* canvas) override;
  void Destroy() override;

  // True when the shown picture is the right one.
  bool GetAnswer() const;
  // The buttons: true says "this is the right picture", false says it is not. The first press
  // of a copy counts; later ones are ignored.
  void OnButtonDown(bool answerOnButton);
  bool answered() const { return answered_; }

  static int IsCorrectAnswerId();
  static int IsButtonClickedId();

  static void Reflect(engine::Reflector<BoolSingleImageAnswer>& r);

 private:
  engine::Task<void> ReportWhenEnded(bool right);
  bool answered_ = false;
};

}  // namespace frameworks::question_list
