#pragma once
// The zoo carousel, a game of the game queue: each animal dropped into its cage shows there with
// a burst; a full carousel turns once and the next level's animals come; after the last level
// the queue is told and the controls hide.
#include "engine/async/task.h"
#include "engine/core/component.h"
#include "frameworks/sequencers/i_task.h"
#include "games/scene/zoo_carousel/zoo_carousel_constructor.h"

namespace games::scene::zoo_carousel {

class ZooCarouselGameController : public engine::Behaviour, public frameworks::sequencers::ITask {
  KL_COMPONENT(ZooCarouselGameController, engine::Behaviour)

 public:
  // The controller that woke last (an older one is destroyed); reads as gone once it is.
  static engine::Ref<ZooCarouselGameController> Instance;

  engine::Ref<engine::GameObject> particleTemplate;
  engine::Ref<engine::GameObject> UIElements;
  ZooCarouselConstructor _constructor;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void NextLevel();
  engine::Task<void> PlayParticle(engine::Vector3 pos);
  ZooCarouselConstructor& Constructor() { return _constructor; }
  bool CheckTaskComplete() override { return _constructor.CheckTaskComplete(); }
  void TaskCompleted();

  static void Reflect(engine::Reflector<ZooCarouselGameController>& r);
};

}  // namespace games::scene::zoo_carousel
