#pragma once
// The audio page: its texts and cover, the holder of its track rows, and its player part
// (the track name shown and the download queue with its player).
#include "engine/audio_stream/audio_stream_player.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace app::media_library {

class AudioContentController : public engine::Behaviour {
  KL_COMPONENT(AudioContentController, engine::Behaviour)

 public:
  engine::Ref<engine::Text> name, description, author;
  engine::Ref<engine::Image> cover;
  engine::Ref<engine::GameObject> audioContentHolder;

  static void Reflect(engine::Reflector<AudioContentController>& r);
};

class AudioPlayerContentController : public engine::Behaviour {
  KL_COMPONENT(AudioPlayerContentController, engine::Behaviour)

 public:
  engine::Ref<engine::Text> name, description;
  engine::Ref<engine::Image> cover;
  float volume = 1;
  engine::Ref<engine::AudioStreamPlayer> Loader;
  engine::Ref<engine::AudioStreamPlayer> AudioPlayer;

  static void Reflect(engine::Reflector<AudioPlayerContentController>& r);
};

}  // namespace app::media_library
