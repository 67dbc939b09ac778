#pragma once
// The showing step of the remember-and-find lesson: pictures to remember and a Next button that
// moves the list on without a point.
#include <vector>

#include "games/lesson/widgets/picture_answer.h"

namespace games::lesson::widgets {

class Remember1Script : public PictureAnswer {
  KL_COMPONENT(Remember1Script, PictureAnswer)

 public:
  std::vector<engine::Ref<engine::Image>> _imageElements;
  engine::Ref<engine::Button> _nextButton;

  void Spawn(const Question& question, engine::Canvas* canvas) override;
  // Moves on unscored; the first press of a copy counts.
  void OnButtonNext();

  static void Reflect(engine::Reflector<Remember1Script>& r);

 private:
  void HookButtons() override;
  bool moved_ = false;
};

}  // namespace games::lesson::widgets
