/*
 * Turns PNG or JPEG bytes into RGBA8 bitmaps, and bitmaps into PNG bytes or files. Decoding checks
 * the signature, the header and the declared size in that order, so the full decode runs only on a
 * picture whose size has passed. The file writer builds on the in-memory encoder. Failed checks
 * are logged and returned as a reason. A static initializer at the end installs the decoder for
 * Texture2D.
 */
#include "engine/image/image_codec.h"

#include "engine/content/assets.h"

#include <stb_image.h>

#include <climits>
#include <cstdio>
#include <fstream>
#include <memory>
#include <system_error>

#include "engine/core/log.h"
#include "engine/image/png_writer.h"

namespace engine {
namespace {

bool StartsWith(std::span<const uint8_t> bytes, std::initializer_list<uint8_t> sig) {
  if (bytes.size() < sig.size()) return false;
  size_t i = 0;
  for (uint8_t b : sig)
    if (bytes[i++] != b) return false;
  return true;
}

ImageResult DecodeFail(std::string reason) {
  Log::Errorf("Bitmap decode failed: {}", reason);
  return ImageResult::Fail(std::move(reason));
}

}  // namespace

// The side limits are tested first, which keeps the 64-bit product from overflowing. Both limits
// matter: 8192 x 8192 is exactly 67108864 pixels and passes, while 16384 x 16384 has legal sides
// but four times the pixels and is refused.
bool ImageSizeAllowed(int64_t width, int64_t height) {
  return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide &&
         width * height <= kMaxImagePixels;
}

ImageResult DecodeImage(std::span<const uint8_t> bytes) {
  if (bytes.empty()) return DecodeFail("no bytes");
  if (bytes.size() > static_cast<size_t>(INT_MAX)) return DecodeFail("data too large");
  const bool png = StartsWith(bytes, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'});
  const bool jpeg = StartsWith(bytes, {0xff, 0xd8, 0xff});
  if (!png && !jpeg) return DecodeFail("not a PNG or JPEG image");

  const int len = static_cast<int>(bytes.size());
  int w = 0, h = 0, comp = 0;
  if (!stbi_info_from_memory(bytes.data(), len, &w, &h, &comp))
    return DecodeFail(std::string("unreadable header: ") + stbi_failure_reason());
  if (!ImageSizeAllowed(w, h)) return DecodeFail(fmt::format("size {} x {} is not allowed", w, h));

  // The final 4 asks stb_image for four channels whatever the file holds. comp still reports the
  // file's own channel count, so it must not be used to size the buffer.
  std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load_from_memory(bytes.data(), len, &w, &h, &comp, 4),
                                                   stbi_image_free);
  if (!pixels) return DecodeFail(std::string(png ? "PNG: " : "JPEG: ") + stbi_failure_reason());
  const size_t size = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
  return {Bitmap(w, h, std::vector<uint8_t>(pixels.get(), pixels.get() + size)), {}};
}

BytesResult EncodePng(const Bitmap& image) {
  if (image.Empty()) {
    Log::Error("PNG encode failed: empty image");
    return BytesResult::Fail("empty image");
  }
  std::vector<uint8_t> out = WritePng(image);
  if (out.empty()) {
    Log::Error("PNG encode failed");
    return BytesResult::Fail("encoder failed");
  }
  return {std::move(out), {}};
}

std::string WritePngFile(const Bitmap& image, const std::filesystem::path& path) {
  auto fail = [&](std::string reason) {
    Log::Errorf("PNG write to {} failed: {}", path.string(), reason);
    return reason;
  };
  BytesResult png = EncodePng(image);
  if (!png.Ok()) return fail(png.error);

  std::filesystem::path tmp = path;
  tmp += ".tmp";
  {
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    if (!f) return fail("cannot open the file");
    f.write(reinterpret_cast<const char*>(png.value->data()), static_cast<std::streamsize>(png.value->size()));
    f.flush();
    if (!f) {
      // Windows can refuse to remove a file that is still open, so the stream is closed first. An
      // error from the cleanup is dropped so that the caller still gets the write error.
      f.close();
      std::error_code ignored;
      std::filesystem::remove(tmp, ignored);
      return fail("write error");
    }
  }
  std::error_code ec;
  // The inner block has ended, so the stream is closed and its data handed over before the file
  // takes its final name.
  std::filesystem::rename(tmp, path, ec);
  if (ec) {
    std::error_code ignored;
    std::filesystem::remove(tmp, ignored);
    return fail(ec.message());
  }
  return {};
}

}  // namespace engine

namespace engine {
namespace {
// Texture assets decode their files through this service.
const bool kDecoderInstalled = [] {
  Texture2D::SetDecoder([](const std::vector<uint8_t>& bytes, int& w, int& h, std::vector<uint8_t>& rgba,
                           std::string& error) {
    // The size and pixel outputs are assigned only on success; a failure sets just the error text.
    ImageResult r = DecodeImage(std::span<const uint8_t>(bytes.data(), bytes.size()));
    if (!r.Ok()) {
      error = r.error;
      return false;
    }
    w = r.value->Width();
    h = r.value->Height();
    rgba = r.value->Pixels();
    return true;
  });
  return true;
}();
}  // namespace
}  // namespace engine
