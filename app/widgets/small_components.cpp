/*
 * Holds three unrelated components: one copies a drop-down's open state into corner radii each
 * update, one moves its object to a chosen preset position, and one only stores two serialized
 * integers.
 */
#include "app/widgets/small_components.h"

#include "engine/core/transform.h"

namespace app::widgets {

KL_REGISTER(DropdownSetting)
KL_REGISTER(demo1)
KL_REGISTER(LastOperandStruct)

void DropdownSetting::Start() {
  dropdown_ = GetComponent<engine::Dropdown>();
  corners_ = GetComponent<engine::RoundedCornersFree>();
}

void DropdownSetting::Update() {
  engine::Dropdown* d = dropdown_.get();
  engine::RoundedCornersFree* c = corners_.get();
  // Both components are looked up once in Start; if either is missing, the corners are left alone.
  if (!d || !c) return;
  c->radii = d->IsExpanded() ? set1 : set2;
}

void demo1::Start() { transform()->setPosition(vDemo1Pos); }

// Positions count from 1, and any other index leaves the object where it is. The three presets
// share the same default, so a jump shows only after they are set apart.
void demo1::GoToPosition(int index) {
  switch (index) {
    case 1: transform()->setPosition(vDemo1Pos); break;
    case 2: transform()->setPosition(vDemo2Pos); break;
    case 3: transform()->setPosition(vDemo3Pos); break;
    default: break;
  }
}

void DropdownSetting::Reflect(engine::Reflector<DropdownSetting>& r) {
  r.Field("set1", &DropdownSetting::set1).Field("set2", &DropdownSetting::set2);
}

void demo1::Reflect(engine::Reflector<demo1>& r) {
  r.Field("vDemo1Pos", &demo1::vDemo1Pos)
      .Field("vDemo2Pos", &demo1::vDemo2Pos)
      .Field("vDemo3Pos", &demo1::vDemo3Pos)
      .Method("GoToPosition", &demo1::GoToPosition);
}

void LastOperandStruct::Reflect(engine::Reflector<LastOperandStruct>& r) {
  r.Field("lastOperand1", &LastOperandStruct::lastOperand1).Field("lastOperand2", &LastOperandStruct::lastOperand2);
}

}  // namespace app::widgets
