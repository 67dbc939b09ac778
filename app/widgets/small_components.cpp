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
  if (!d || !c) return;
  c->radii = d->IsExpanded() ? set1 : set2;
}

void demo1::Start() { transform()->setPosition(vDemo1Pos); }

void demo1::GoToPosition(int index) {
  switch (index) {
    case 1: transform()->setPosition(vDemo1Pos); break;
    case 2: transform()->setPosition(vDemo2Pos); break;
    case 3: transform()->setPosition(vDemo3Pos); break;
    default: break;
  }
}

}  // namespace app::widgets
