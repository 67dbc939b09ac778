#pragma once
// A palette at the screen's edge: pressed, it slides out, shows its colours and picks its main
// colour; the palette open before closes.
#include <optional>
#include <vector>

#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/events/mouse_messages.h"
#include "frameworks/utility/animate.h"

namespace games::tasks {

class TaskPaintPro;
class PaintProColor;

class PaintProPalette : public engine::Behaviour, public engine::IMouseMessages {
  KL_COMPONENT(PaintProPalette, engine::Behaviour)

 public:
  bool autoSelect = false;
  float autoSelectDelay = 1;
  std::vector<engine::Ref<PaintProColor>> _colors;  // its direct children, in order
  int mainColor = 0;
  engine::Ref<TaskPaintPro> _taskPaintPro;
  engine::Vector3 _initialPosition;

  void Awake() override;
  void Start() override;
  void OnMouseDown() override;

  void Selected(bool value);

  static void Reflect(engine::Reflector<PaintProPalette>& r);

 private:
  std::optional<frameworks::utility::Animate> _anim;
};

}  // namespace games::tasks
