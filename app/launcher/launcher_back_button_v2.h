#pragma once
// The launcher's back button: from a media page back to its list, from a category back to the
// category list; holds the cancellation of the open media category's loads.
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/async/cancellation.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace app::launcher {

class LauncherBackButtonV2 : public engine::Behaviour {
  KL_COMPONENT(LauncherBackButtonV2, engine::Behaviour)

 public:
  static engine::Ref<LauncherBackButtonV2>& Instance();

  // The media page shown over the media list (a detail page or a player).
  engine::Ref<engine::GameObject> sngContent;

  void Awake() override;

  void Enable();
  void Disable();
  void SetSngTokenSource(engine::CancellationSource source);
  void CancelSngToken();
  void OnBackPressed();
  void SetSng(engine::GameObject* page);
  void BackSng();
  void SetAudioPlayer(engine::GameObject* player);
  // Replaces the button control a frame later with one whose only click handler is `action`.
  void ResetButtonWith(std::function<void()> action);

  static void Reflect(engine::Reflector<LauncherBackButtonV2>& r);

 private:
  std::optional<engine::CancellationSource> sngTokenSource_;
  std::uint64_t resetGeneration_ = 0;
};

}  // namespace app::launcher
