#pragma once
// The app's picture caches: media pictures (covers, posters, episode shots) keyed by kind and
// item id, and profile photos keyed by player id and address. Every picture is a sprite over a
// 160 x 160 texture, pivot at the middle of the left edge. Only pictures that decoded are kept;
// a failed download caches nothing and is retried on the next request.
#include <compare>
#include <cstddef>
#include <map>
#include <string>

#include "core/media_store/media_views.h"
#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/content/assets.h"
#include "engine/image/bitmap.h"

namespace core::media_store {

class CachedSprites {
 public:
  static constexpr int PictureSize = 160;

  struct SngKey {
    SngKind kind;
    std::string id;
    auto operator<=>(const SngKey&) const = default;
  };
  struct Photo {
    std::string link;
    engine::Ref<engine::Sprite> sprite;
  };

  // Set when a download of either table starts, cleared when one ends.
  static bool Loading();

  // A profile photo: the cached one when `id` was stored with this `link`, otherwise `link` is
  // downloaded and, on success, replaces whatever `id` held. Null when there is no picture.
  static engine::Task<engine::Ref<engine::Sprite>> GetSprite(std::string id, std::string link,
                                                             engine::CancellationToken token = {});
  // A media picture of item `id` of `kind`; null when there is no picture.
  static engine::Task<engine::Ref<engine::Sprite>> SngGetSprite(SngKind kind, std::string id, std::string link,
                                                                engine::CancellationToken token = {});
  // Destroys every media picture at once, empties the table and frees the unused textures.
  static engine::Task<void> SngReleaseSpriteMemory();

  static const std::map<SngKey, engine::Ref<engine::Sprite>>& sngdb();
  static const std::map<std::string, Photo>& db();

  // A fresh process: both tables empty, Loading clear.
  static void Reset();

 private:
  static std::map<SngKey, engine::Ref<engine::Sprite>>& SngTable();
  static std::map<std::string, Photo>& PhotoTable();
  static engine::Task<engine::Ref<engine::Sprite>> Download(std::string link, engine::CancellationToken token);
  static engine::Ref<engine::Sprite> MakeSprite(const engine::Bitmap& picture, const std::string& name);
};

}  // namespace core::media_store
