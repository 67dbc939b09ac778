/*
 * Answers photo requests from a process-wide table and downloads on a miss, sharing one bitmap
 * between the table and its callers.
 */
#include "core/rest/photo_cache.h"

#include "core/rest/server_requests.h"

namespace core::rest {

std::map<std::pair<int, std::string>, std::shared_ptr<const engine::Bitmap>>& PhotoCache::Table() {
  static std::map<std::pair<int, std::string>, std::shared_ptr<const engine::Bitmap>> table;
  return table;
}

std::shared_ptr<const engine::Bitmap> PhotoCache::Find(int playerId, const std::string& url) {
  auto it = Table().find({playerId, url});
  return it == Table().end() ? nullptr : it->second;
}

size_t PhotoCache::Count() { return Table().size(); }
// Drops only the table's own references; pictures that callers still hold stay alive.
void PhotoCache::Release() { Table().clear(); }

engine::Task<std::shared_ptr<const engine::Bitmap>> PhotoCache::GetPhoto(int playerId, std::string url,
                                                                       engine::CancellationToken token, int width,
                                                                       int height) {
  // The size is not part of the key, so a hit comes back as first stored, whatever width and
  // height are asked for.
  if (auto hit = Find(playerId, url)) co_return hit;
  auto picture = co_await ServerRequests::GetAthletePhoto(url, token, width, height);
  if (!picture) co_return nullptr;
  auto shared = std::make_shared<const engine::Bitmap>(std::move(*picture));
  Table()[{playerId, url}] = shared;
  co_return shared;
}

}  // namespace core::rest
