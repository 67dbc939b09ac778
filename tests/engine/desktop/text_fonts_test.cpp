// The text cache's open font sizes: a size no text has been made in since the last scene unload
// closes a second of frames later, so lessons with texts of their own sizes do not leave them all
// open; a text at a size in use keeps it, and a closed size opens again, drawing the same picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/content/asset_use.h"
#include "engine/desktop/desktop_host.h"
#include "engine/desktop/text_cache.h"
#include "engine/time/time.h"
#include "tests/engine/desktop/open_desktop.h"

using namespace engine;

TEST(TextFonts, SizesUnusedSinceASceneUnloadClose) {
  DesktopHost host;  // the GL context the text pictures need
  if (!test::OpenHiddenDesktop(host, 64, 64)) GTEST_SKIP() << "no OpenGL window";
  AssetUse::Reset();
  desktop::TextCache cache(kDefaultFontFile);
  if (!cache.fontAvailable()) GTEST_SKIP() << "no font";
  const desktop::TextPicture before = cache.Get("Ot", 24, 0xffffff, 0, 0);
  ASSERT_GT(before.width, 0);
  for (int px : {12, 18, 30, 40}) cache.Get("Ab " + std::to_string(px), px, 0xffffff, 0, 0);
  const size_t opened = cache.openFonts();
  EXPECT_GE(opened, 5u);

  // Without a scene unload, sizes stay open however long they are idle.
  for (int i = 0; i < 400; ++i) cache.EndFrame();
  EXPECT_EQ(cache.openFonts(), opened);

  // A scene unloads; the next scene makes texts at 18 pixels only.
  AssetUse::SceneUnloaded(1);
  for (int i = 0; i <= AssetUse::kGraceFrames + 1; ++i) {
    cache.Get("Ab " + std::to_string(i), 18, 0xffffff, 0, 0);
    cache.EndFrame();
  }
  EXPECT_EQ(cache.openFonts(), 1u);

  // A closed size opens again, the same picture as before (a new colour makes a new picture).
  const desktop::TextPicture again = cache.Get("Ot", 24, 0xfffffe, 0, 0);
  EXPECT_EQ(again.width, before.width);
  EXPECT_EQ(again.height, before.height);
  EXPECT_EQ(cache.openFonts(), 2u);
}

// A screen that stays the same is drawn seldom: what the scene before it showed still goes a
// second of frames after the unload, counted in frames drawn or not.
TEST(TextFonts, TextsAndSizesUnusedSinceASceneUnloadGoAfterASecondOfFramesThoughFewAreDrawn) {
  DesktopHost host;
  if (!test::OpenHiddenDesktop(host, 64, 64)) GTEST_SKIP() << "no OpenGL window";
  AssetUse::Reset();
  desktop::TextCache cache(kDefaultFontFile);
  if (!cache.fontAvailable()) GTEST_SKIP() << "no font";
  const int64_t start = Time::State().frameCount;
  cache.Get("Gone", 30, 0xffffff, 0, 0);
  cache.Get("Kept", 18, 0xffffff, 0, 0);
  cache.EndFrame();
  const size_t opened = cache.openFonts();
  AssetUse::SceneUnloaded(1);
  // One frame in eight is drawn, showing the text that stays.
  for (int i = 1; i <= AssetUse::kGraceFrames + 8; ++i) {
    Time::State().frameCount += 1;
    if (i % 8 == 0) {
      cache.Get("Kept", 18, 0xffffff, 0, 0);
      cache.EndFrame();
    }
  }
  EXPECT_EQ(cache.texts(), 1u) << "the text drawn stays, the other went";
  ASSERT_GE(opened, 2u);
  EXPECT_EQ(cache.openFonts(), 0u) << "a size is needed only to make a new text";
  Time::State().frameCount = start;
}
