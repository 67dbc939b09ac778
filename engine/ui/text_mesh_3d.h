#pragma once
// World-space text on an ordinary transform.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class TextMesh3D : public Behaviour {
  KL_COMPONENT(TextMesh3D, Behaviour)

 public:
  std::string text;
  int fontSize = 36;
  float characterSize = 1;
  Color color = Color::white();

  static void Reflect(Reflector<TextMesh3D>& r);
};

}  // namespace engine
