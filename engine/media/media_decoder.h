#pragma once
// Reads a film or a sound from a file or an http(s) address: its shape, its pictures one by
// one as RGBA, and its whole sound track as 16-bit stereo samples. Seeking over http uses
// range requests. Main thread only; one decoder per open file.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct MediaInfo {
  bool hasVideo = false;
  bool hasAudio = false;
  int width = 0;
  int height = 0;
  int64_t frameCount = 0;
  double frameRate = 0;
  double duration = 0;  // seconds
};

class MediaDecoder {
 public:
  ~MediaDecoder();
  MediaDecoder(const MediaDecoder&) = delete;
  MediaDecoder& operator=(const MediaDecoder&) = delete;

  // Null (with a reason) when the address cannot be opened or holds no audio or video stream.
  static std::unique_ptr<MediaDecoder> Open(const std::string& url, std::string& error);

  const MediaInfo& info() const { return info_; }

  // Picture `frame` (0-based) as width x height RGBA, rows bottom first. Reading forward is
  // cheap; a jump back or far ahead seeks. False when the frame cannot be decoded.
  bool ReadFrame(int64_t frame, std::vector<uint8_t>& rgba);
  // The whole sound track, interleaved stereo at `sampleRate`. False when there is none.
  bool ReadAllAudio(int sampleRate, std::vector<int16_t>& samples, std::string& error);

  // The length of a playable sound file in seconds; empty (with a reason) when the file is no
  // media or its sound cannot be decoded.
  static std::optional<double> ProbeAudio(const std::string& path, std::string& error);

 private:
  struct Impl;
  MediaDecoder();
  std::unique_ptr<Impl> impl_;
  MediaInfo info_;
};

// Writes interleaved 16-bit samples as a PCM WAV file. False when the file cannot be written.
bool WriteWav(const std::string& path, const std::vector<int16_t>& samples, int sampleRate, int channels);

}  // namespace engine
