#pragma once
// The rating prompt: unless the player has answered it ("IsRate" in the world's store), opens
// the rate window 500 s of game time after it starts, if it still exists then.
#include <string>

#include "engine/async/task.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"

namespace app::widgets {

class RateUsScript : public engine::Behaviour {
  KL_COMPONENT(RateUsScript, engine::Behaviour)

 public:
  static constexpr const char* IsRate = "IsRate";
  static constexpr double kDelaySeconds = 500;

  std::string NameofPanel;  // the rate window, opened through WindowCreator

  void Start() override;
  void RateUs();

  static void Reflect(engine::Reflector<RateUsScript>& r);
};

}  // namespace app::widgets
