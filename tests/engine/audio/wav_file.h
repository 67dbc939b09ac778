/*
 * The writer builds a canonical 44-byte header field by field and follows it with zeroed samples,
 * in a directory named after the process.
 */
#pragma once
// Writes small PCM WAV files of silence for the audio tests.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace audio_test {

inline std::filesystem::path TempDir() {
  auto d = std::filesystem::temp_directory_path() / ("kl_audio_tests_" + std::to_string(::getpid()));
  std::filesystem::create_directories(d);
  return d;
}

// Lowest byte first, as RIFF requires, whatever the machine's own byte order.
inline void Put32(std::ofstream& o, uint32_t v) {
  for (int i = 0; i < 4; ++i) o.put(static_cast<char>((v >> (8 * i)) & 0xff));
}
inline void Put16(std::ofstream& o, uint16_t v) {
  o.put(static_cast<char>(v & 0xff));
  o.put(static_cast<char>(v >> 8));
}

// 16-bit PCM silence of `seconds` at `rate` Hz with `channels` channels.
inline std::string WriteSilentWav(const std::string& name, double seconds, int rate = 8000, int channels = 1) {
  auto path = TempDir() / name;
  // Rounds to the nearest frame: 0.25 s at 22050 Hz is 5512.5, written as 5513.
  uint32_t frames = static_cast<uint32_t>(seconds * rate + 0.5);
  uint32_t data = frames * static_cast<uint32_t>(channels) * 2;
  std::ofstream o(path, std::ios::binary);
  o.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for
  // the data header make 36.
  Put32(o, 36 + data);
  o.write("WAVEfmt ", 8);
  Put32(o, 16);
  Put16(o, 1);
  Put16(o, static_cast<uint16_t>(channels));
  Put32(o, static_cast<uint32_t>(rate));
  Put32(o, static_cast<uint32_t>(rate * channels * 2));
  Put16(o, static_cast<uint16_t>(channels * 2));
  Put16(o, 16);
  o.write("data", 4);
  Put32(o, data);
  std::string zeros(data, '\0');
  o.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
  return path.string();
}

}  // namespace audio_test
