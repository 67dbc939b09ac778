/*
 * Checks that pictures survive PNG encoding and decoding, that JPEG data decodes, and that
 * damaged, foreign or oversized input is refused with a reason. Failures come back as an error
 * text in the result and are also logged, so the tests look at both. The file tests write into a
 * temporary folder of their own and read the picture back through the same decoder.
 */
#include "engine/image/image_codec.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

// Each channel follows its own formula, so swapped axes or channels show up, and alpha varies as
// well. Large coordinates wrap at 256, for example x 7 gives 280 and is stored as 24, which is
// fine for a pattern that is just compared with itself.
Bitmap Pattern(int w, int h) {
  Bitmap img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      img.Set(x, y, {static_cast<uint8_t>(x * 40), static_cast<uint8_t>(y * 60), static_cast<uint8_t>(x + y), static_cast<uint8_t>(255 - x * 10)});
  return img;
}

std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

class TempDir : public ::testing::Test {
 protected:
  void SetUp() override {
    // Named after the running test, so tests do not share a folder. It is deleted first because an
    // aborted run may have left files behind.
    dir_ = std::filesystem::temp_directory_path() /
           ("kl_image_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST(ImageCodec, PngRoundTripKeepsEveryPixelAndAlpha) {
  // Covers the smallest picture, a very wide one and a very tall one, where a mix-up of width and
  // height could not go unnoticed.
  for (auto [w, h] : {std::pair{5, 3}, {1, 1}, {1283, 2}, {2, 700}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    const Bitmap src = Pattern(w, h);
    BytesResult png = EncodePng(src);
    ASSERT_TRUE(png.Ok()) << png.error;
    ImageResult back = DecodeImage(*png.value);
    ASSERT_TRUE(back.Ok()) << back.error;
    EXPECT_EQ(*back.value, src);
  }
}

TEST(ImageCodec, DecodesJpeg) {
  Bitmap solid(16, 8, Rgba{200, 40, 90, 255});
  std::vector<uint8_t> jpg;
  // The writer may call back several times with pieces of the output, so the callback appends to
  // the vector and does not replace it.
  stbi_write_jpg_to_func(
      [](void* ctx, void* data, int size) {
        auto* out = static_cast<std::vector<uint8_t>*>(ctx);
        out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
      },
      &jpg, 16, 8, 4, solid.Pixels().data(), 95);
  ImageResult img = DecodeImage(jpg);
  ASSERT_TRUE(img.Ok()) << img.error;
  EXPECT_EQ(img.value->Width(), 16);
  EXPECT_EQ(img.value->Height(), 8);
  const Rgba c = img.value->At(7, 4);
  // JPEG is lossy, so even a solid colour may come back a little off. It stores no alpha, which is
  // why alpha must be exactly 255.
  EXPECT_NEAR(c.r, 200, 4);
  EXPECT_NEAR(c.g, 40, 4);
  EXPECT_NEAR(c.b, 90, 4);
  EXPECT_EQ(c.a, 255);
}

// A bare PNG header declaring the given size (the checksum is not looked at before the size).
std::vector<uint8_t> PngHeader(uint32_t w, uint32_t h) {
  std::vector<uint8_t> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  // PNG stores both sizes with the highest byte first: 20000 goes out as 0, 0, 78, 32.
  for (uint32_t v : {w, h})
    for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<uint8_t>(v >> shift));
  for (uint8_t v : {8, 6, 0, 0, 0, 0, 0, 0, 0}) b.push_back(v);
  return b;
}

struct BadInput {
  const char* name;
  std::vector<uint8_t> bytes;
  const char* reasonPart;
};

TEST(ImageCodec, RejectsWhatIsNoPictureWithAReason) {
  std::vector<uint8_t> truncated = *EncodePng(Pattern(8, 8)).value;
  // Half the file still holds the signature, so it is recognised as PNG and has to fail later, in
  // the decoding itself.
  truncated.resize(truncated.size() / 2);
  const std::vector<BadInput> cases = {
      {"empty", {}, "no bytes"},
      {"html error page", Bytes("<html><body>404 Not Found</body></html>"), "not a PNG or JPEG"},
      {"gif", Bytes("GIF89a\x01\x00\x01\x00\x00\x00\x00;"), "not a PNG or JPEG"},
      {"png signature then junk", Bytes("\x89PNG\r\n\x1a\nxxxxxxxxxxxxxxxxxxxx"), "header"},
      {"truncated png", truncated, "PNG"},
      {"jpeg marker then junk", Bytes("\xff\xd8\xff\x00garbage"), ""},
      {"too wide", PngHeader(20000, 10), "not allowed"},
      {"too many pixels", PngHeader(16000, 16000), "not allowed"},
  };
  for (const auto& c : cases) {
    // A fresh capture per case, so a message from an earlier case cannot satisfy the check below.
    LogCapture log;
    ImageResult r = DecodeImage(c.bytes);
    EXPECT_FALSE(r.Ok()) << c.name;
    EXPECT_NE(r.error.find(c.reasonPart), std::string::npos) << c.name << ": " << r.error;
    EXPECT_FALSE(r.error.empty()) << c.name;
    EXPECT_TRUE(log.ContainsSubstring("Bitmap decode failed")) << c.name;
  }
}

TEST(ImageCodec, SizeLimits) {
  EXPECT_TRUE(ImageSizeAllowed(1, 1));
  // The side limit itself is still allowed. The square at the end keeps both sides within it and
  // is refused all the same, so the area is limited separately.
  EXPECT_TRUE(ImageSizeAllowed(kMaxImageSide, 4096));
  EXPECT_FALSE(ImageSizeAllowed(0, 5));
  EXPECT_FALSE(ImageSizeAllowed(5, -1));
  EXPECT_FALSE(ImageSizeAllowed(kMaxImageSide + 1, 1));
  EXPECT_FALSE(ImageSizeAllowed(kMaxImageSide, kMaxImageSide));
}

TEST(ImageCodec, EncodingAnEmptyImageFails) {
  LogCapture log;
  EXPECT_FALSE(EncodePng(Bitmap()).Ok());
  EXPECT_TRUE(log.ContainsSubstring("PNG encode failed"));
}

TEST_F(TempDir, WritePngFileWritesADecodablePicture) {
  const auto path = dir_ / "sprite.png";
  const Bitmap src = Pattern(4, 4);
  // An empty text means success; otherwise the return value is the reason for the failure.
  EXPECT_EQ(WritePngFile(src, path), "");
  std::ifstream in(path, std::ios::binary);
  // The extra parentheses keep this from being parsed as a function declaration.
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ImageResult back = DecodeImage(bytes);
  ASSERT_TRUE(back.Ok());
  EXPECT_EQ(*back.value, src);
  // No temporary file may stay behind next to the finished picture.
  EXPECT_FALSE(std::filesystem::exists(dir_ / "sprite.png.tmp"));
}

TEST_F(TempDir, WritePngFileIntoAMissingFolderFailsAndLeavesNothing) {
  LogCapture log;
  // The writer is expected to fail here and not to create the folder.
  const auto path = dir_ / "missing" / "x.png";
  EXPECT_NE(WritePngFile(Pattern(2, 2), path), "");
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_TRUE(log.ContainsSubstring("PNG write to"));
}

TEST(Bitmap, WrongSizedBufferGivesAnEmptyPicture) {
  LogCapture log;
  // Four pixels of four bytes need 16 bytes. With 15 the picture becomes empty and is not partly
  // filled.
  Bitmap img(2, 2, std::vector<uint8_t>(15));
  EXPECT_TRUE(img.Empty());
  EXPECT_TRUE(log.ContainsSubstring("do not fit"));
}

}  // namespace
}  // namespace engine
