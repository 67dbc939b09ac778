#pragma once
// Downloaded profile photos, keyed by player id and address, so a new photo address for the
// same player is fetched again. Only pictures that decoded are kept; a failure is retried on
// the next request.
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/image/bitmap.h"

namespace core::rest {

class PhotoCache {
 public:
  // The cached picture, or a download of width x height; null when there is none.
  static engine::Task<std::shared_ptr<const engine::Bitmap>> GetPhoto(int playerId, std::string url,
                                                                     engine::CancellationToken token, int width,
                                                                     int height);
  static std::shared_ptr<const engine::Bitmap> Find(int playerId, const std::string& url);
  static size_t Count();
  static void Release();

 private:
  static std::map<std::pair<int, std::string>, std::shared_ptr<const engine::Bitmap>>& Table();
};

}  // namespace core::rest
