// Small pictures share atlas pages. The only page is a quarter of the full size, the pages beside
// it are full size, and a page that empties goes; in every page each picture's coordinates read
// its own texels, and its edge repeats one texel all round.
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <memory>
#include <vector>

#include "engine/content/assets.h"
#include "engine/desktop/desktop_host.h"
#include "engine/desktop/texture_cache.h"
#include "engine/host/headless_host.h"
#include "tests/engine/desktop/open_desktop.h"

using namespace engine;
using engine::desktop::GlTexture;
using engine::desktop::TextureCache;

namespace {

struct Colour {
  uint8_t r, g, b;
};

std::unique_ptr<Texture2D> Solid(int w, int h, Colour c) {
  auto t = std::make_unique<Texture2D>();
  t->width = w;
  t->height = h;
  for (int i = 0; i < w * h; ++i) t->pixels.insert(t->pixels.end(), {c.r, c.g, c.b, 255});
  return t;
}

std::vector<uint8_t> PageTexels(GLuint id, int size) {
  std::vector<uint8_t> texels(size_t(size) * size_t(size) * 4);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  return texels;
}

// The texel a coordinate of the picture's own square reads, `dx` texels beside it.
Colour At(const std::vector<uint8_t>& texels, int size, const GlTexture& t, float u, float v, int dx = 0) {
  const Vector2 uv = t.Uv(u, v);
  const int x = int(uv.x * float(size)) + dx, y = int(uv.y * float(size));
  const uint8_t* p = texels.data() + (size_t(y) * size_t(size) + size_t(x)) * 4;
  return {p[0], p[1], p[2]};
}

bool operator==(Colour a, Colour b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

TEST(TextureAtlas, TheOnlyPageIsSmallPagesBesideItFullSizeAndEachPictureReadsItsOwnTexels) {
  HeadlessHost host;
  DesktopHost desktop;
  ASSERT_TRUE(test::OpenHiddenDesktop(desktop, 64, 64));
  auto owned = std::make_unique<TextureCache>();  // goes before the window's context
  TextureCache& cache = *owned;

  // 256-texel cells: three a shelf and three shelves fill the small page; the tenth needs another.
  std::vector<std::unique_ptr<Texture2D>> pictures;
  std::vector<Colour> colours;
  std::vector<GlTexture> got;
  for (int i = 0; i < 11; ++i) {
    colours.push_back({uint8_t(20 + 20 * i), uint8_t(200 - 15 * i), uint8_t(i % 2 ? 230 : 30)});
    pictures.push_back(Solid(i % 3 == 0 ? 256 : 200, i % 3 == 1 ? 256 : 130, colours.back()));
    got.push_back(cache.Get(pictures.back().get()));
    ASSERT_NE(got.back().id, 0u) << i;
    if (i == 8) {
      EXPECT_EQ(cache.PageSizes(), (std::vector<int>{TextureCache::kFirstPageSize})) << "nine fit in one";
    }
  }
  EXPECT_EQ(cache.PageSizes(), (std::vector<int>{TextureCache::kFirstPageSize, TextureCache::kPageSize}));
  EXPECT_EQ(got[0].id, got[8].id);
  EXPECT_NE(got[8].id, got[9].id);
  EXPECT_EQ(got[9].id, got[10].id);

  for (size_t i = 0; i < got.size(); ++i) {
    const int size = i < 9 ? TextureCache::kFirstPageSize : TextureCache::kPageSize;
    const std::vector<uint8_t> texels = PageTexels(got[i].id, size);
    for (float u : {0.001f, 0.5f, 0.999f})
      for (float v : {0.001f, 0.5f, 0.999f}) {
        EXPECT_TRUE(At(texels, size, got[i], u, v) == colours[i]) << i;
      }
    EXPECT_TRUE(At(texels, size, got[i], 0.001f, 0.5f, -1) == colours[i]) << i << ": the edge repeated";
    EXPECT_TRUE(At(texels, size, got[i], 0.999f, 0.5f, 1) == colours[i]) << i << ": the edge repeated";
    EXPECT_EQ(got[i].width, pictures[i]->width);
    EXPECT_EQ(got[i].height, pictures[i]->height);
  }

  // Asked for no more: the pages go, and the next picture starts a small page again.
  cache.EndFrame(0);
  cache.EndFrame(0);
  EXPECT_TRUE(cache.PageSizes().empty());
  const GlTexture again = cache.Get(pictures[10].get());
  EXPECT_EQ(cache.PageSizes(), (std::vector<int>{TextureCache::kFirstPageSize}));
  const std::vector<uint8_t> texels = PageTexels(again.id, TextureCache::kFirstPageSize);
  EXPECT_TRUE(At(texels, TextureCache::kFirstPageSize, again, 0.5f, 0.5f) == colours[10]);
  owned.reset();
  desktop.Close();
}

}  // namespace
