/*
 * Checks bilinear resizing and cropping on small pictures whose pixels can be worked out by hand.
 * Source pixels carry their own coordinates or block colours, so a result shows where it was read
 * from. Bad sizes and rectangles must give a failed result plus a log entry.
 */
#include "engine/image/image_ops.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/core/log.h"

namespace engine {
namespace {

// Red holds the column and green the row, so a pixel names its own origin. This is unambiguous up
// to 256 pixels a side, after which the values wrap.
Bitmap Coords(int w, int h) {
  Bitmap img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.Set(x, y, {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 7, 255});
  return img;
}

TEST(ImageResize, SameSizeIsAnExactCopy) {
  const Bitmap src = Coords(13, 9);
  ImageResult r = ResizeBilinear(src, 13, 9);
  ASSERT_TRUE(r.Ok());
  EXPECT_EQ(*r.value, src);
}

TEST(ImageResize, UpscaleInterpolatesBetweenPixelCentres) {
  Bitmap src(2, 1);
  src.Set(0, 0, {0, 0, 0, 0});
  src.Set(1, 0, {255, 255, 255, 255});
  ImageResult r = ResizeBilinear(src, 4, 1);
  ASSERT_TRUE(r.Ok());
  // Target pixel x reads the source at (x + 0.5) * 2 / 4 - 0.5, that is -0.25, 0.25, 0.75 and
  // 1.25. The outer two are held at the edge pixels; the inner two give 63.75 and 191.25, rounded
  // to 64 and 191.
  const uint8_t expected[] = {0, 64, 191, 255};
  for (int x = 0; x < 4; ++x) {
    EXPECT_EQ(r.value->At(x, 0).r, expected[x]) << x;
    EXPECT_EQ(r.value->At(x, 0).a, expected[x]) << x;
  }
}

TEST(ImageResize, HalvingBlocksKeepsEachBlocksColour) {
  Bitmap src(4, 4);
  const Rgba colours[2][2] = {{{255, 0, 0, 255}, {0, 255, 0, 255}}, {{0, 0, 255, 255}, {10, 20, 30, 40}}};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) src.Set(x, y, colours[y / 2][x / 2]);
  // Target pixel 0 reads at 0.5 and pixel 1 at 2.5, each halfway between two source pixels of the
  // same block, so no neighbouring colour may bleed in.
  ImageResult r = ResizeBilinear(src, 2, 2);
  ASSERT_TRUE(r.Ok());
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) EXPECT_EQ(r.value->At(x, y), colours[y][x]);
}

TEST(ImageResize, PhotoToThumbnailSize) {
  // Each axis has its own factor, 300/160 and 200/160, so the proportions are not kept.
  ImageResult r = ResizeBilinear(Bitmap(300, 200, Rgba{9, 8, 7, 255}), 160, 160);
  ASSERT_TRUE(r.Ok());
  EXPECT_EQ(r.value->Width(), 160);
  EXPECT_EQ(r.value->Height(), 160);
  EXPECT_EQ(r.value->At(159, 159), (Rgba{9, 8, 7, 255}));
}

TEST(ImageResize, RefusesBadSizes) {
  struct Case {
    Bitmap src;
    int w, h;
  };
  // The last two fail on different grounds: 20000 is too long a side, while 16384 by 16384 has too
  // many pixels.
  const Case cases[] = {{Bitmap(), 4, 4},       {Bitmap(2, 2), 0, 4},  {Bitmap(2, 2), 4, -1},
                        {Bitmap(2, 2), 20000, 1}, {Bitmap(2, 2), 16384, 16384}};
  for (const auto& c : cases) {
    LogCapture log;
    ImageResult r = ResizeBilinear(c.src, c.w, c.h);
    EXPECT_FALSE(r.Ok()) << c.w << "x" << c.h;
    EXPECT_TRUE(log.ContainsSubstring("Bitmap resize failed"));
  }
}

TEST(ImageCrop, CopiesTheRectangle) {
  ImageResult r = Crop(Coords(5, 4), 1, 2, 3, 2);
  ASSERT_TRUE(r.Ok());
  ASSERT_EQ(r.value->Width(), 3);
  ASSERT_EQ(r.value->Height(), 2);
  // The crop starts at column 1, row 2, so its pixel (0, 0) must hold the values 1 and 2.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(r.value->At(x, y), (Rgba{static_cast<uint8_t>(x + 1), static_cast<uint8_t>(y + 2), 7, 255}));
}

TEST(ImageCrop, WholeImageIsAllowed) {
  const Bitmap src = Coords(3, 3);
  ImageResult r = Crop(src, 0, 0, 3, 3);
  ASSERT_TRUE(r.Ok());
  EXPECT_EQ(*r.value, src);
}

TEST(ImageCrop, RefusesRectanglesOutsideTheImage) {
  const Bitmap src = Coords(5, 4);
  // The INT_MAX entries guard the bounds check itself: adding such a size to an offset of 1 would
  // overflow an int, so the check must not depend on that sum.
  const int cases[][4] = {{-1, 0, 2, 2}, {0, -1, 2, 2}, {0, 0, 0, 2}, {0, 0, 2, 0},      {4, 0, 2, 1},
                          {0, 3, 1, 2},  {5, 0, 1, 1},  {1, 1, INT_MAX, 1}, {1, 1, 1, INT_MAX}};
  for (const auto& c : cases) {
    LogCapture log;
    EXPECT_FALSE(Crop(src, c[0], c[1], c[2], c[3]).Ok()) << c[0] << "," << c[1] << "," << c[2] << "," << c[3];
    EXPECT_TRUE(log.ContainsSubstring("Bitmap crop failed"));
  }
  // An empty picture contains no rectangle, not even one of a single pixel.
  EXPECT_FALSE(Crop(Bitmap(), 0, 0, 1, 1).Ok());
}

}  // namespace
}  // namespace engine
