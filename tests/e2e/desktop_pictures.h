#pragma once
// A hidden desktop window for end-to-end roads: frames drawn by the OpenGL renderer and a picture
// of every page kept under the build tree, in a folder per test.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/desktop/desktop_host.h"
#include "engine/image/bitmap.h"
#include "engine/image/image_codec.h"

namespace e2e {

class DesktopPictures {
 public:
  // False (and nothing drawn) where there is no offscreen video with OpenGL 3.3.
  bool Open() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::DesktopOptions o;
    o.width = 1280;
    o.height = 720;
    o.hidden = true;
    o.vsync = false;
    if (!desktop.Open(o)) return false;
    // Nothing moves the mouse over a hidden window, so SDL never overwrites the fed pointer.
    opened_ = true;
    // Each test its own folder: ctest runs them side by side.
    dir_ = std::filesystem::path(KL_SCREENSHOT_DIR) / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    std::filesystem::create_directories(dir_);
    return true;
  }
  void Close() {
    if (opened_) desktop.Close();
    opened_ = false;
  }
  bool opened() const { return opened_; }
  static constexpr int kDrawEvery = 8;
  // Every frame is stepped; one in kDrawEvery is drawn, and every page is drawn afresh. Drawing
  // the town or a lesson at 1280x720 on the software renderer costs far more than the step, and
  // the pictures need only the frames they show.
  void Frame() { desktop.RunFrame(1.0 / 60, ++frames_ % kDrawEvery == 0); }

  void Page(const std::string& name) {
    desktop.Redraw();
    // The picture shown, kept or drawn, is the one a frame drawn afresh shows.
    const engine::Bitmap shown = desktop.ReadPixels();
    desktop.Invalidate();
    desktop.Redraw();
    EXPECT_TRUE(desktop.ReadPixels().Pixels() == shown.Pixels()) << name << ": the kept picture is out of date";
    char index[8];
    std::snprintf(index, sizeof index, "%02zu_", pages.size() + 1);
    const std::filesystem::path file = dir_ / (index + name + ".png");
    EXPECT_TRUE(desktop.RenderToPng(file.string())) << file;
    pages.push_back(file);
  }

  // Every page was written, decodes at the window's size, shows more than one colour and differs
  // from the page before it in more than `floor` of its pixels.
  void ExpectDistinctPictures(size_t count, double floor = 0.01) const {
    ASSERT_EQ(pages.size(), count);
    std::optional<engine::Bitmap> previous;
    std::filesystem::path previousFile;
    for (const std::filesystem::path& file : pages) {
      SCOPED_TRACE(file.filename().string());
      ASSERT_TRUE(std::filesystem::exists(file));
      std::optional<engine::Bitmap> shot = Decode(file);
      ASSERT_TRUE(shot);
      EXPECT_EQ(shot->Width(), 1280);
      EXPECT_EQ(shot->Height(), 720);
      EXPECT_FALSE(Flat(*shot)) << "a single flat colour";
      if (previous) {
        EXPECT_GT(Changed(*previous, *shot), floor) << "looks like " << previousFile.filename();
      }
      previous = std::move(shot);
      previousFile = file;
    }
  }

  static std::optional<engine::Bitmap> Decode(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    engine::ImageResult r = engine::DecodeImage(bytes);
    if (!r.Ok()) ADD_FAILURE() << file << ": " << r.error;
    return std::move(r.value);
  }
  static bool Flat(const engine::Bitmap& b) {
    const auto& p = b.Pixels();
    for (size_t i = 4; i + 3 < p.size(); i += 4)
      if (p[i] != p[0] || p[i + 1] != p[1] || p[i + 2] != p[2]) return false;
    return true;
  }
  // Share of pixels whose colour moved by more than a few levels.
  static double Changed(const engine::Bitmap& a, const engine::Bitmap& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return 1;
    const auto& pa = a.Pixels();
    const auto& pb = b.Pixels();
    size_t changed = 0;
    for (size_t i = 0; i + 3 < pa.size(); i += 4)
      for (size_t k = 0; k < 3; ++k)
        if (std::abs(int(pa[i + k]) - int(pb[i + k])) > 4) {
          ++changed;
          break;
        }
    return double(changed) / double(pa.size() / 4);
  }

  engine::DesktopHost desktop;
  std::vector<std::filesystem::path> pages;

 private:
  std::filesystem::path dir_;
  bool opened_ = false;
  long frames_ = 0;
};

}  // namespace e2e
