#pragma once
// Lays the tiles put under it side by side, centred on itself, whenever the set of tiles changes
// (a tile being dragged is left where the finger holds it).
#include <vector>

#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace games::scene::crossword {

class LetterLine : public engine::Behaviour {
  KL_COMPONENT(LetterLine, engine::Behaviour)

 public:
  float spacing = 1;

  void LateUpdate() override;
  static void Reflect(engine::Reflector<LetterLine>& r);

 private:
  std::vector<engine::Ref<engine::GameObject>> laidOut_;
};

}  // namespace games::scene::crossword
