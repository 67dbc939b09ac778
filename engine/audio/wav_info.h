#pragma once
// Reads a PCM WAV header: enough to know a clip's length without decoding it.
#include <optional>
#include <string>

namespace engine {

struct WavInfo {
  int frequency = 0;
  int channels = 0;
  int bitsPerSample = 0;
  double length = 0;  // seconds
};

// Empty when the file cannot be read or is no RIFF/WAVE file; `error` says why.
std::optional<WavInfo> ReadWavInfo(const std::string& path, std::string& error);

}  // namespace engine
