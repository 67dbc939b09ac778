#pragma once
// What the player knows of a video: its frame count and rate. There is no decoder, so media are
// described by registered test entries or by a JSON sidecar next to a file
// ("clip.mp4" -> "clip.mp4.json": {"frameCount": 300, "frameRate": 30}).
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

struct VideoMedia {
  int64_t frameCount = 0;
  double frameRate = 0;
};

class VideoMediaSource {
 public:
  static void Register(const std::string& url, int64_t frameCount, double frameRate);
  static void Clear();
  // Empty when the URL names nothing known; `error` says why.
  static std::optional<VideoMedia> Find(const std::string& url, std::string& error);
};

}  // namespace engine
