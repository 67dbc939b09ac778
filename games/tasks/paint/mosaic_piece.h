#pragma once
// A piece of the mosaic: tapped, it takes the active swatch; it counts as right only with the
// very swatch it requires.
#include <optional>

#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/events/mouse_messages.h"
#include "frameworks/utility/animate.h"
#include "games/tasks/paint/mosaic_color.h"

namespace games::tasks {

class TaskMosaic;
class MosaicColor;

class MosaicPiece : public engine::Behaviour, public engine::IMouseMessages {
  KL_COMPONENT(MosaicPiece, engine::Behaviour)

 public:
  engine::Ref<TaskMosaic> _taskMosaic;
  engine::Ref<MosaicColor> RequredColor;
  bool SetOnStart = false;  // starts already coloured right
  engine::Ref<MosaicColor> _color;  // the swatch last applied, or none

  void Awake() override;
  void Start() override;
  void OnMouseDown() override;

  MosaicColor* Color() const { return _color.get(); }

  static void Reflect(engine::Reflector<MosaicPiece>& r);

 private:
  std::optional<frameworks::utility::Animate> _anim;
};

}  // namespace games::tasks
