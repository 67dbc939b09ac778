#pragma once
// A numbered dot of connect the dots: it pops up after a moment and takes a tap only when its
// number is the next one.
#include <optional>

#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/events/mouse_messages.h"
#include "engine/ui/text_mesh_3d.h"
#include "frameworks/utility/animate.h"

namespace games::tasks::dots {

class TaskPoints;

class PointsPoint : public engine::Behaviour, public engine::IMouseMessages {
  KL_COMPONENT(PointsPoint, engine::Behaviour)

 public:
  int Number = 0;

  void Awake() override;
  void Start() override;
  void OnMouseDown() override;

  static void Reflect(engine::Reflector<PointsPoint>& r);

 private:
  engine::Ref<TaskPoints> _taskPoints;
  engine::Ref<engine::TextMesh3D> _text;
  std::optional<frameworks::utility::Animate> _anim;
};

}  // namespace games::tasks::dots
