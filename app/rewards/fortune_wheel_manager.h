#pragma once
// The fortune wheel: after a rewarded advert it asks the backend for a sector and turns the
// wheel there in 4 s of game time (quintic smootherstep), always towards negative z angles by 20
// full turns plus the sector's angle, then shows the sector's prize text.
#include <array>
#include <optional>

#include "core/localization/localized_database.h"
#include "engine/async/task.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace app::rewards {

class FortuneWheelManager : public engine::Behaviour {
  KL_COMPONENT(FortuneWheelManager, engine::Behaviour)

 public:
  static constexpr int kFullTurns = 20;
  static constexpr float kTurnSeconds = 4;
  static constexpr int kFixedSector = 20;  // rests at 0, not taken from the table
  static constexpr std::array<float, 6> kSectorsAngles{60, 180, 120, 300, 240, 0};

  // The wheel that woke last.
  static inline engine::Ref<FortuneWheelManager> Current;

  engine::Ref<engine::Button> TurnButton;
  engine::Ref<engine::GameObject> Circle;
  engine::Ref<engine::GameObject> particle_1;
  engine::Ref<engine::GameObject> particle_2;
  engine::Ref<engine::Text> text;
  engine::Ref<engine::GameObject> panelForText;
  engine::Ref<core::localization::LocalizedDatabase> database;
  engine::Ref<engine::GameObject> wheelWindow;

  bool _isStarted = false;
  std::array<float, 6> _sectorsAngles{};
  float _finalAngle = 0;
  float _startAngle = 0;
  float _currentLerpRotationTime = 0;

  void Awake() override;
  void Start() override;
  void Update() override;

  void ShowRewardedAd();
  // Started and not awaited; a second call while a turn is asked for or running is ignored.
  void TurnWheel();
  void Activate(bool b);
  void OK();
  void Destroy();

  // The angle for the backend's sector: none for a sector the wheel does not have.
  engine::Task<std::optional<float>> GetRandomItem();
  engine::Task<int> Spin();

  static std::optional<float> AngleOfSector(int sector, const std::array<float, 6>& sectorsAngles);
  // The prize text id of a rest angle, compared exactly; none for any other angle.
  static std::optional<int> PrizeTextIdOf(float restAngle);
  static float Smootherstep(float t);

  static void Reflect(engine::Reflector<FortuneWheelManager>& r);

 private:
  engine::Task<void> TurnWheelAsync();
  void GivePrize();
  void SetWheelAngle(float z);
  bool asking_ = false;
};

}  // namespace app::rewards
