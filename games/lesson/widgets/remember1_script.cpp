/*
 * Shows the question's pictures in a fixed set of slots and moves on when Next is pressed. Spawn
 * fills the slots in order on the template before copying it; HookButtons ties Next to
 * OnButtonNext.
 */
#include "games/lesson/widgets/remember1_script.h"

#include "engine/core/log.h"
#include "frameworks/question_list/task_constructor.h"

namespace games::lesson::widgets {

KL_REGISTER(Remember1Script)

void Remember1Script::Spawn(const Question& question, engine::Canvas* canvas) {
  TakeText(question);
  const auto& pictures = question.spritesToSpawn;
  if (pictures.size() < _imageElements.size())
    engine::Log::Errorf("{}: {} slots but {} pictures; the last slots stay empty", name(), _imageElements.size(), pictures.size());
  for (size_t i = 0; i < _imageElements.size(); ++i)
    if (_imageElements[i]) _imageElements[i]->sprite = i < pictures.size() ? pictures[i] : nullptr;
  CreateCopy(canvas);
}

void Remember1Script::HookButtons() {
  if (!_nextButton) {
    engine::Log::Errorf("{}: no Next button", name());
    return;
  }
  engine::Ref<Remember1Script> self(this);
  _nextButton->onClick.AddListener([self] {
    if (self) self->OnButtonNext();
  });
}

// Reports directly instead of through Checker, so there is no animation, vibration or wait.
// checking_ therefore stays false, and moved_ does its work of stopping a second report.
void Remember1Script::OnButtonNext() {
  if (moved_) return;
  moved_ = true;
  Report(false);
}

void Remember1Script::Reflect(engine::Reflector<Remember1Script>& r) {
  r.Field("_questionText", static_cast<engine::Ref<engine::Text> Remember1Script::*>(&PictureAnswer::_questionText))
      .Field("_imageElements", &Remember1Script::_imageElements)
      .Field("_nextButton", &Remember1Script::_nextButton);
}

}  // namespace games::lesson::widgets
