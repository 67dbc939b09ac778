#pragma once
// The outline a shape is dropped into.
#include <vector>

#include "engine/content/serialize.h"
#include "engine/core/component.h"

namespace games::tasks::tangram {

class TangramPiece;

class TangramField : public engine::Behaviour {
  KL_COMPONENT(TangramField, engine::Behaviour)

 public:
  std::vector<engine::Ref<TangramPiece>> pairedPieces;  // in the order they were placed
  bool alignPieces = true;   // a placed piece is centred on the field
  bool parentPieces = false;  // a placed piece becomes the field's child

  static void Reflect(engine::Reflector<TangramField>& r) {
    r.Field("alignPieces", &TangramField::alignPieces);
    r.Field("parentPieces", &TangramField::parentPieces);
  }
};

}  // namespace games::tasks::tangram
