/*
 * Finds a video's frame count and rate without opening the video itself. A URL is looked up in a
 * process-wide table of registered entries first, then as a JSON file beside the media. Described
 * only tests for either, while Find returns the numbers or a reason for having none.
 */
#include "engine/video/video_media.h"

#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

namespace engine {

namespace {
// Allocated once and never freed, so the table stays usable while other statics are destroyed.
std::map<std::string, VideoMedia>& Registered() {
  static auto* m = new std::map<std::string, VideoMedia>();
  return *m;
}

std::string LocalPath(const std::string& url) {
  const std::string scheme = "file://";
  return url.rfind(scheme, 0) == 0 ? url.substr(scheme.size()) : url;
}
}  // namespace

void VideoMediaSource::Register(const std::string& url, int64_t frameCount, double frameRate) {
  Registered()[url] = VideoMedia{frameCount, frameRate};
}

void VideoMediaSource::Clear() { Registered().clear(); }

bool VideoMediaSource::Described(const std::string& url) {
  if (url.empty()) return false;
  if (Registered().count(url)) return true;
  // Only opening is tested: a malformed sidecar still counts as described, and Find reports it.
  std::ifstream in(LocalPath(url) + ".json");
  return static_cast<bool>(in);
}

std::optional<VideoMedia> VideoMediaSource::Find(const std::string& url, std::string& error) {
  if (url.empty()) {
    error = "no URL";
    return std::nullopt;
  }
  if (auto it = Registered().find(url); it != Registered().end()) return it->second;
  std::string sidecar = LocalPath(url) + ".json";
  std::ifstream in(sidecar);
  if (!in) {
    error = "unknown media (no " + sidecar + ")";
    return std::nullopt;
  }
  // With exceptions off, broken JSON gives a non-object, so m keeps its zeros and fails the check
  // below.
  auto j = nlohmann::json::parse(in, nullptr, false);
  VideoMedia m;
  if (j.is_object() && j.contains("frameCount") && j["frameCount"].is_number_integer() && j.contains("frameRate") &&
      j["frameRate"].is_number()) {
    m.frameCount = j["frameCount"].get<int64_t>();
    m.frameRate = j["frameRate"].get<double>();
  }
  if (m.frameCount <= 0 || m.frameRate <= 0) {
    error = sidecar + ": expected {\"frameCount\": N > 0, \"frameRate\": R > 0}";
    return std::nullopt;
  }
  return m;
}

}  // namespace engine
