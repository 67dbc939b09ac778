#pragma once
// An integer tag on an object (matches pieces to slots).
#include "engine/content/serialize.h"
#include "engine/core/component.h"

namespace frameworks::utility {

class ID : public engine::Component {
  KL_COMPONENT(ID, engine::Component)

 public:
  int _id = 0;
  int Id() const { return _id; }
  void setId(int id) { _id = id; }

  static void Reflect(engine::Reflector<ID>& r);
};

}  // namespace frameworks::utility
