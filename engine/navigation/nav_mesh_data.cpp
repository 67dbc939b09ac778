/*
 * Converts nav mesh bytes to and from base64 text, so that a binary mesh can be stored as a string
 * field of an asset. NavMeshSurface decodes it through Bytes when it loads.
 */
#include "engine/navigation/nav_mesh_data.h"

#include "engine/core/log.h"

namespace engine {

KL_REGISTER(NavMeshData)

namespace {
constexpr const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
int ValueOf(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}
}  // namespace

std::string NavMeshData::Encode(const std::vector<unsigned char>& bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    // Three bytes make 24 bits, read as four 6-bit digits. Missing bytes count as zero and their
    // digits become '=': the single byte 77 gives "TQ==".
    const unsigned n = unsigned(bytes[i]) << 16 | (i + 1 < bytes.size() ? unsigned(bytes[i + 1]) << 8 : 0u) |
                       (i + 2 < bytes.size() ? unsigned(bytes[i + 2]) : 0u);
    out += kAlphabet[n >> 18 & 63];
    out += kAlphabet[n >> 12 & 63];
    out += i + 1 < bytes.size() ? kAlphabet[n >> 6 & 63] : '=';
    out += i + 2 < bytes.size() ? kAlphabet[n & 63] : '=';
  }
  return out;
}

std::vector<unsigned char> NavMeshData::Bytes() const {
  std::vector<unsigned char> out;
  out.reserve(data.size() / 4 * 3);
  unsigned acc = 0;
  int bits = 0;
  size_t padding = 0;
  for (char c : data) {
    if (c == '=') {
      ++padding;
      continue;
    }
    if (c == '\n' || c == '\r' || c == ' ') continue;
    const int v = ValueOf(c);
    // A digit after '=' is refused like a foreign character, and the bytes decoded so far are
    // dropped.
    if (v < 0 || padding > 0) {
      Log::Errorf("Nav mesh \"{}\": its data is not base64", name());
      return {};
    }
    // At most 6 bits are waiting when a digit adds 6 more, so 24 bits are ample and the mask stops
    // old ones piling up.
    acc = (acc << 6 | unsigned(v)) & 0xFFFFFF;
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<unsigned char>(acc >> bits & 0xFF));
    }
  }
  return out;
}

}  // namespace engine
