#pragma once
// Remaining single-purpose components: a drop-down whose corners follow its open state, a demo
// object that jumps between three positions, and the last operands an arithmetic game remembers.
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/rounded_corners.h"

namespace app::widgets {

class DropdownSetting : public engine::Behaviour {
  KL_COMPONENT(DropdownSetting, engine::Behaviour)

 public:
  engine::Vector4 set1{20, 20, 0, 0};  // open: the list hangs below, square bottom corners
  engine::Vector4 set2{20, 20, 20, 20};

  void Start() override;
  void Update() override;

  static void Reflect(engine::Reflector<DropdownSetting>& r);

 private:
  engine::Ref<engine::Dropdown> dropdown_;
  engine::Ref<engine::RoundedCornersFree> corners_;
};

class demo1 : public engine::Behaviour {
  KL_COMPONENT(demo1, engine::Behaviour)

 public:
  engine::Vector3 vDemo1Pos{0, 1, -10};
  engine::Vector3 vDemo2Pos{0, 1, -10};
  engine::Vector3 vDemo3Pos{0, 1, -10};

  void Start() override;
  void GoToPosition(int index);

  static void Reflect(engine::Reflector<demo1>& r);
};

// Set and read by an arithmetic mini-game; no behaviour of its own.
class LastOperandStruct : public engine::Behaviour {
  KL_COMPONENT(LastOperandStruct, engine::Behaviour)

 public:
  int lastOperand1 = 0;
  int lastOperand2 = 0;

  static void Reflect(engine::Reflector<LastOperandStruct>& r);
};

}  // namespace app::widgets
