#pragma once
// The base of answer widgets. Spawn is called on the widget template's component: it fills the
// template from the question, copies it under the canvas and keeps the copy; the copy reports
// the child's answer to the TaskConstructor once.
#include "engine/core/component.h"
#include "engine/ui/canvas.h"

namespace frameworks::question_list {

struct Question;

class Answer : public engine::Behaviour {
  KL_COMPONENT(Answer, engine::Behaviour)

 public:
  virtual void Spawn(const Question& question, engine::Canvas* canvas) = 0;
  virtual void Destroy() = 0;

  static void Reflect(engine::Reflector<Answer>&) {}
};

}  // namespace frameworks::question_list
