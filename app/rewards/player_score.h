#pragma once
// The coins label: asks the backend for the player's coin count when enabled and on request, and
// writes it into the label on its own object. Only a "Success" reply changes the label, so a
// failed call never shows the child 0 coins.
#include "engine/async/task.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/ui/text.h"

namespace app::rewards {

class PlayerScore : public engine::Behaviour {
  KL_COMPONENT(PlayerScore, engine::Behaviour)

 public:
  // The label that woke last.
  static inline engine::Ref<PlayerScore> Instance;

  void Awake() override;
  void OnEnable() override;
  // Started and not awaited; while the object is inactive it waits for the next enable.
  void UpdateScore();

  static void Reflect(engine::Reflector<PlayerScore>& r);

 private:
  engine::Task<void> UpdateScoreAsync();
  engine::Ref<engine::Text> label_;
};

}  // namespace app::rewards
