/*
 * Walks the chunks of a RIFF file from the front, keeps the format fields when it meets them and
 * stops at the sample data, whose byte count gives the length. No samples are read, and data that
 * comes before any format chunk ends in an error.
 */
#include "engine/audio/wav_info.h"

#include <cstdint>
#include <cstring>
#include <fstream>

namespace engine {

namespace {
uint32_t U32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t U16(const unsigned char* p) { return uint16_t(p[0] | (p[1] << 8)); }
}  // namespace

std::optional<WavInfo> ReadWavInfo(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open the file";
    return std::nullopt;
  }
  unsigned char head[12];
  if (!in.read(reinterpret_cast<char*>(head), 12) || std::memcmp(head, "RIFF", 4) != 0 ||
      std::memcmp(head + 8, "WAVE", 4) != 0) {
    error = "not a WAV file";
    return std::nullopt;
  }
  WavInfo info;
  bool haveFormat = false;
  unsigned char ch[8];
  while (in.read(reinterpret_cast<char*>(ch), 8)) {
    uint32_t size = U32(ch + 4);
    if (std::memcmp(ch, "fmt ", 4) == 0) {
      unsigned char f[16];
      if (size < 16 || !in.read(reinterpret_cast<char*>(f), 16)) break;
      info.channels = U16(f + 2);
      info.frequency = static_cast<int>(U32(f + 4));
      info.bitsPerSample = U16(f + 14);
      haveFormat = true;
      // A format chunk may be longer than the 16 bytes read; the rest and the pad byte of an odd
      // size are skipped.
      in.seekg(size - 16 + (size & 1), std::ios::cur);
    } else if (std::memcmp(ch, "data", 4) == 0) {
      int frameBytes = info.channels * ((info.bitsPerSample + 7) / 8);
      if (!haveFormat || info.frequency <= 0 || frameBytes <= 0) break;
      // 176400 bytes at 44100 Hz with 4-byte frames (two channels of 16 bits) make 1 second.
      info.length = double(size) / (double(info.frequency) * frameBytes);
      return info;
    } else {
      in.seekg(size + (size & 1), std::ios::cur);  // chunks are padded to even sizes
    }
  }
  error = "broken WAV header";
  return std::nullopt;
}

}  // namespace engine
