#pragma once
// The least of the jigsaw game's piece drag handler that the hover lift reads: whether the
// released piece is flying back to its place. The jigsaw game sets it.
#include "engine/core/component.h"

namespace frameworks::utility {

class JigsawDragHandler : public engine::Component {
  KL_COMPONENT(JigsawDragHandler, engine::Component)

 public:
  bool movingBack() const { return movingBack_; }
  void setMovingBack(bool value) { movingBack_ = value; }

  static void Reflect(engine::Reflector<JigsawDragHandler>& /*r*/) {}

 private:
  bool movingBack_ = false;
};

}  // namespace frameworks::utility
