#pragma once
// A video described without decoding it: its frame count and rate, from a registered test entry
// or a JSON sidecar next to a file ("clip.mp4" -> "clip.mp4.json": {"frameCount": 300,
// "frameRate": 30}). Anything else is opened by the decoder.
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
  // A registered entry or a sidecar describes the URL.
  static bool Described(const std::string& url);
  // Empty when the URL names nothing known; `error` says why.
  static std::optional<VideoMedia> Find(const std::string& url, std::string& error);
};

}  // namespace engine
