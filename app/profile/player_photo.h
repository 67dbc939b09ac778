#pragma once
// The player's photo on an image: the placeholder picture until the profile's photo has been
// downloaded (through the photo cache), the photo afterwards.
#include <string>
#include <utility>

#include "engine/async/task.h"
#include "engine/content/assets.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"

namespace engine {
class Image;
}

namespace app::profile {

class PlayerPhoto : public engine::Behaviour {
  KL_COMPONENT(PlayerPhoto, engine::Behaviour)

 public:
  // The picture the first photo component's image showed; kept for the process.
  static inline engine::Ref<engine::Sprite> defaultSprite;
  // The last downloaded photo, or the placeholder.
  static inline engine::Ref<engine::Sprite> playerCachePhoto;
  // The address this component last showed or started downloading.
  std::string lastPhotoUrl;

  // What the 3D world's dialogue views show as the player's picture.
  static engine::Ref<engine::Sprite> PlayerCachePhoto() { return playerCachePhoto ? playerCachePhoto : defaultSprite; }

  void Awake() override;
  // pair: (player id, photo address).
  void Init(std::pair<int, std::string> pair);
  engine::Task<void> DownloadImage(std::pair<int, std::string> pair);

  static void Reflect(engine::Reflector<PlayerPhoto>&) {}

 private:
  engine::Task<void> LoadPhoto();
  void TakeDefaultSprite();
  engine::Image* image() const;
};

}  // namespace app::profile
