/*
 * Serves sprites from two static tables, one for media pictures and one for profile photos, and
 * downloads on a miss. A request checks its table, awaits Download, then looks in the table again
 * before storing, since other requests may have run during the wait. A failed or outdated download
 * yields a null sprite and is not stored.
 */
#include "core/media_store/cached_sprites.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <utility>

#include "core/media_store/sng_store_models.h"
#include "core/rest/rest_client.h"
#include "core/rest/server_requests.h"
#include "engine/content/resources.h"
#include "engine/core/log.h"

namespace core::media_store {

namespace {
bool& LoadingFlag() {
  static bool loading = false;
  return loading;
}

// Gone when something outside the table destroyed it (a reset, say): count it as absent.
bool Alive(const engine::Ref<engine::Sprite>& s) { return static_cast<bool>(s); }

const char* KindName(SngKind k) {
  switch (k) {
    case SngKind::AudioBook: return "audiobook";
    case SngKind::Song: return "song";
    case SngKind::Film: return "film";
    case SngKind::Serial: return "serial";
    case SngKind::Serie: return "serie";
  }
  return "media";
}
}  // namespace

bool CachedSprites::Loading() { return LoadingFlag(); }

std::map<CachedSprites::SngKey, engine::Ref<engine::Sprite>>& CachedSprites::SngTable() {
  static std::map<SngKey, engine::Ref<engine::Sprite>> table;
  return table;
}
std::map<std::string, CachedSprites::Photo>& CachedSprites::PhotoTable() {
  static std::map<std::string, Photo> table;
  return table;
}
const std::map<CachedSprites::SngKey, engine::Ref<engine::Sprite>>& CachedSprites::sngdb() { return SngTable(); }
const std::map<std::string, CachedSprites::Photo>& CachedSprites::db() { return PhotoTable(); }

void CachedSprites::Reset() {
  // A download suspended across this call sees the changed number when it resumes and drops its
  // picture, so it cannot refill the emptied tables.
  ++StoreGeneration();
  SngTable().clear();
  PhotoTable().clear();
  LoadingFlag() = false;
}

engine::Ref<engine::Sprite> CachedSprites::MakeSprite(const engine::Bitmap& picture, const std::string& name) {
  auto tex = std::make_unique<engine::Texture2D>();
  tex->width = picture.Width();
  tex->height = picture.Height();
  tex->setName(name);
  // Textures keep their rows bottom first; the picture has them top first.
  const size_t row = static_cast<size_t>(picture.Width()) * 4;
  tex->pixels.resize(picture.Pixels().size());
  // Row y lands in row Height - 1 - y. For a 160 x 160 picture a row takes 640 elements, so row 0
  // is copied to offset 159 * 640 = 101760 and row 159 to offset 0.
  for (int y = 0; y < picture.Height(); ++y) {
    const auto src = picture.Pixels().begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row);
    std::copy(src, src + static_cast<std::ptrdiff_t>(row),
              tex->pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(picture.Height() - 1 - y) * row));
  }
  // Ownership passes to Resources here; t is only a borrowed pointer.
  auto* t = static_cast<engine::Texture2D*>(engine::Resources::Adopt(std::move(tex)));
  engine::Rect rect{0, 0, static_cast<float>(t->width), static_cast<float>(t->height)};
  return engine::Ref<engine::Sprite>(engine::Sprite::Create(t, rect, {0.0f, 0.5f}));
}

engine::Task<engine::Ref<engine::Sprite>> CachedSprites::Download(std::string link, engine::CancellationToken token) {
  sngStoreModels::EnsureResetHook();
  LoadingFlag() = true;
  const std::uint64_t generation = StoreGeneration();
  std::optional<engine::Bitmap> picture;
  // A standard exception ends here as an empty picture, so callers get a null sprite instead of a
  // throw. The log receives the link through LoggableAddress, not as it stands.
  try {
    picture = co_await rest::ServerRequests::GetAthletePhoto(link, token, PictureSize, PictureSize);
  } catch (const std::exception& e) {
    engine::Log::Warningf("picture download of {} failed: {}", rest::RestClient::LoggableAddress(link), e.what());
  }
  // A download begun before a reset belongs to the old store.
  if (generation != StoreGeneration()) co_return engine::Ref<engine::Sprite>();
  LoadingFlag() = false;
  if (!picture) co_return engine::Ref<engine::Sprite>();
  co_return MakeSprite(*picture, link);
}

engine::Task<engine::Ref<engine::Sprite>> CachedSprites::GetSprite(std::string id, std::string link,
                                                                   engine::CancellationToken token) {
  {
    auto& table = PhotoTable();
    auto it = table.find(id);
    if (it != table.end() && it->second.link == link && Alive(it->second.sprite)) co_return it->second.sprite;
  }
  engine::Ref<engine::Sprite> sprite = co_await Download(link, token);
  if (!sprite) co_return sprite;
  auto& table = PhotoTable();
  auto it = table.find(id);
  // Another request stored this very photo meanwhile: the table keeps the first.
  if (it != table.end() && it->second.link == link && Alive(it->second.sprite)) co_return sprite;
  table[id] = Photo{link, sprite};
  co_return sprite;
}

engine::Task<engine::Ref<engine::Sprite>> CachedSprites::SngGetSprite(SngKind kind, std::string id, std::string link,
                                                                      engine::CancellationToken token) {
  // The link is not part of the key: once film "5" is cached, a request for it with another link
  // still returns the cached sprite. GetSprite, by contrast, compares links.
  SngKey key{kind, id};
  {
    auto& table = SngTable();
    auto it = table.find(key);
    if (it != table.end()) {
      if (Alive(it->second)) co_return it->second;
      table.erase(it);
    }
  }
  engine::Ref<engine::Sprite> sprite = co_await Download(link, token);
  if (!sprite) co_return sprite;
  // Only the sprite is renamed, to something like "film:5"; its texture keeps the link as its
  // name.
  sprite->setName(std::string(KindName(kind)) + ":" + id);
  // Looked up afresh, because the table may have changed during the await.
  auto& table = SngTable();
  auto it = table.find(key);
  if (it == table.end() || !Alive(it->second)) table[key] = sprite;
  co_return sprite;
}

// Callers still holding one of these sprites are left with a destroyed object, so they must stop
// showing it first. Profile photos are not touched.
engine::Task<void> CachedSprites::SngReleaseSpriteMemory() {
  auto& table = SngTable();
  for (auto& [key, sprite] : table) {
    if (engine::Sprite* s = sprite.get()) {
      // The texture is reached through the sprite, so it is marked before the sprite is.
      if (engine::Texture2D* t = s->texture.get()) t->MarkDestroyedPublic();
      s->MarkDestroyedPublic();
    }
  }
  table.clear();
  engine::Resources::UnloadUnusedAssets();
  // Nothing is awaited; this statement is what makes the function a coroutine that can return a
  // Task.
  co_return;
}

}  // namespace core::media_store
