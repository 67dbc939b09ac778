#pragma once
// Picture paging, a game of the game queue: its children are pictures shown one at a time; the
// next button pages on and, after the last, reports to the queue.
#include "engine/core/component.h"
#include "frameworks/sequencers/i_task.h"

namespace games::scene::shape_matching {

class ShapeGameController : public engine::Behaviour, public frameworks::sequencers::ITask {
  KL_COMPONENT(ShapeGameController, engine::Behaviour)

 public:
  int currentImgPos = 0;  // pictures shown so far
  engine::Ref<engine::GameObject> nextButton;

  void Start() override;
  void nextImg();
  // True once every picture was paged past; it also starts the paging over and hides the button.
  bool CheckTaskComplete() override;
  void TaskCompleted();

  static void Reflect(engine::Reflector<ShapeGameController>& r);
};

}  // namespace games::scene::shape_matching
