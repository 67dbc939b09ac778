#pragma once
// The lives counter of the launcher's header. Play is never refused: the counter shows "∞".
// It keeps a little bookkeeping per device and player in the preference store: the count, the
// time it was last written and the player it belongs to.
#include <string>

#include "engine/async/task.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace app::rewards {

class PlayerLives : public engine::Behaviour {
  KL_COMPONENT(PlayerLives, engine::Behaviour)

 public:
  static constexpr int MaxLivesCount = 5;
  static constexpr int LifeReplenishTime = 1200;  // seconds per life restored
  static constexpr const char* LivesCountKey = "LivesCount";
  static constexpr const char* LastPlayerIdKey = "LastPlayerId";
  static constexpr const char* LastReplenishTimeKey = "LastReplinishTime";
  static constexpr const char* Unlimited = "∞";

  // The counter that woke last.
  static inline engine::Ref<PlayerLives> Instance;

  int livesCount = MaxLivesCount;
  engine::Ref<engine::Text> livesCountLabel;
  // Editor data the code leaves as placed.
  engine::Ref<engine::Button> addLifeButton;
  engine::Ref<engine::GameObject> addLifeIcon;
  engine::Ref<engine::Text> replenishTimeLabel;

  // Lesson openers and replay buttons: always allowed.
  static bool CanPlay() { return true; }
  static bool SpendLifeBypass() { return true; }

  void AddLife(int lives);
  void SpendLife() {}
  void CheckLives();

  void Awake() override;
  void OnDisable() override;

  static void Reflect(engine::Reflector<PlayerLives>& r);

 private:
  engine::Task<void> Restore();
  static std::string UtcNowText();
};

}  // namespace app::rewards
