#pragma once
// The music on/off button inside the game audio object: swaps its two icons and mutes or
// unmutes the music once the game has started; brightens under the pointer.
#include "app/game_shell/audio_controller.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/events/event_handlers.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace app::game_shell {

class BackFonAudioClip : public engine::Behaviour,
                         public engine::IPointerEnterHandler,
                         public engine::IPointerExitHandler {
  KL_COMPONENT(BackFonAudioClip, engine::Behaviour)

 public:
  engine::Ref<engine::Sprite> sprite;  // the other icon

  void Awake() override;
  void OnPressed();
  void OnPointerEnter(const engine::PointerEventData& e) override;
  void OnPointerExit(const engine::PointerEventData& e) override;

  static void Reflect(engine::Reflector<BackFonAudioClip>& r);

 private:
  void SetAlpha(float alpha);
  engine::Ref<engine::Image> image_;
  engine::Ref<engine::Button> gameSoundButton_;
  engine::Ref<AudioController> audioController_;
};

}  // namespace app::game_shell
