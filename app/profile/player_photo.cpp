#include "app/profile/player_photo.h"

#include "app/profile/player_profile.h"
#include "core/media_store/cached_sprites.h"
#include "core/rest/rest_client.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"

namespace app::profile {

KL_REGISTER(PlayerPhoto)

engine::Image* PlayerPhoto::image() const { return GetComponent<engine::Image>(); }

void PlayerPhoto::TakeDefaultSprite() {
  if (defaultSprite) return;
  if (auto* img = image()) defaultSprite = img->sprite;
}

void PlayerPhoto::Awake() {
  if (!image()) {
    engine::Log::Errorf("PlayerPhoto on '{}' has no Image to show the photo on", name());
    return;
  }
  TakeDefaultSprite();
  // Every new photo component shows the placeholder as the shared photo until its download ends.
  playerCachePhoto = defaultSprite;
  StartRoutine([this] { return LoadPhoto(); });
}

engine::Task<void> PlayerPhoto::LoadPhoto() {
  std::pair<int, std::string> pair;
  try {
    pair = co_await PlayerProfile::GetPhotoUrl();
  } catch (const std::exception& e) {
    engine::Log::Warningf("PlayerPhoto: the profile could not be fetched: {}", e.what());
    co_return;
  }
  Init(std::move(pair));
}

void PlayerPhoto::Init(std::pair<int, std::string> pair) {
  // The photo's address is a child's personal data: the log only says whether there is one.
  engine::Log::Info("InitPhoto" + std::string(pair.second.empty() ? "" : core::rest::RestClient::LogMask));
  TakeDefaultSprite();
  auto* img = image();
  if (!img) return;
  if (pair.second.empty()) {
    img->sprite = defaultSprite;
    playerCachePhoto = defaultSprite;
    lastPhotoUrl.clear();
    return;
  }
  if (pair.second == lastPhotoUrl) return;
  lastPhotoUrl = pair.second;
  DownloadImage(std::move(pair)).Forget();
}

engine::Task<void> PlayerPhoto::DownloadImage(std::pair<int, std::string> pair) {
  engine::Log::Info("DownloadImage" + std::string(core::rest::RestClient::LogMask));
  engine::Ref<PlayerPhoto> self = this;  // the component may be gone when the picture arrives
  engine::Ref<engine::Sprite> picture;
  try {
    picture = co_await core::media_store::CachedSprites::GetSprite(std::to_string(pair.first), pair.second);
  } catch (const std::exception& e) {
    engine::Log::Warningf("PlayerPhoto: the photo could not be downloaded: {}", e.what());
  }
  if (!picture) co_return;  // no picture: the image keeps what it showed
  playerCachePhoto = picture;
  if (!self) co_return;
  if (auto* img = self->image()) img->sprite = picture;
}

}  // namespace app::profile
