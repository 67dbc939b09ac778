#pragma once
// Puts its object first among its siblings on its first frame.
#include "engine/core/component.h"

namespace frameworks::utility {

class MakeFirstSibling : public engine::Component {
  KL_COMPONENT(MakeFirstSibling, engine::Component)

 public:
  void Start() override;
  static void Reflect(engine::Reflector<MakeFirstSibling>& /*r*/) {}
};

}  // namespace frameworks::utility
