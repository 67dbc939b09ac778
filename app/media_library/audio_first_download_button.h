#pragma once
// The audio page's button that plays the first track; it goes away once the page's player
// holds a track, however it got there.
#include "engine/audio_stream/audio_stream_player.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"

namespace app::media_library {

class audioFirstDownloadButton : public engine::Behaviour {
  KL_COMPONENT(audioFirstDownloadButton, engine::Behaviour)

 public:
  engine::Ref<engine::AudioStreamPlayer> audioPlayer;

  void Awake() override;
  void Update() override;
  void OnClick();

  static void Reflect(engine::Reflector<audioFirstDownloadButton>& r);
};

}  // namespace app::media_library
