// The first-start road in a hidden desktop window: the same taps through the input feed, frames
// drawn by the OpenGL renderer, and a picture of every page kept under the build tree.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/desktop/desktop_host.h"
#include "engine/image/image_codec.h"
#include "tests/e2e/road_fixture.h"

// Mesa's GL driver keeps allocations until process exit; they are not ours to free.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace e2e {
namespace {

namespace fs = std::filesystem;

std::optional<engine::Bitmap> Decode(const fs::path& file);
bool Flat(const engine::Bitmap& b);
double Changed(const engine::Bitmap& a, const engine::Bitmap& b);

class DesktopRoad : public RoadFixture {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    RoadFixture::SetUp();
    engine::DesktopOptions o;
    o.width = 1280;
    o.height = 720;
    o.hidden = true;
    o.vsync = false;
    if (!desktop.Open(o)) GTEST_SKIP() << "no offscreen video with OpenGL 3.3 here";
    // Nothing moves the mouse over a hidden window, so SDL never overwrites the fed pointer.
    opened_ = true;
    // Each test its own folder: ctest runs them side by side.
    dir_ = fs::path(KL_SCREENSHOT_DIR) / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::error_code ec;
    fs::remove_all(dir_, ec);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    desktop.Close();
    RoadFixture::TearDown();
  }

  void Frame() override {
    if (opened_) desktop.RunFrame(1.0 / 60);
    else host.Step();
  }
  void Page(const std::string& name) override {
    char index[8];
    std::snprintf(index, sizeof index, "%02zu_", pages.size() + 1);
    const fs::path file = dir_ / (index + name + ".png");
    EXPECT_TRUE(desktop.RenderToPng(file.string())) << file;
    pages.push_back(file);
  }

  // Every page was written, decodes at the window's size, shows more than one colour and differs
  // from the page before it.
  void ExpectDistinctPictures(size_t count) {
    ASSERT_EQ(pages.size(), count);
    std::optional<engine::Bitmap> previous;
    fs::path previousFile;
    for (const fs::path& file : pages) {
      SCOPED_TRACE(file.filename().string());
      ASSERT_TRUE(fs::exists(file));
      std::optional<engine::Bitmap> shot = Decode(file);
      ASSERT_TRUE(shot);
      EXPECT_EQ(shot->Width(), 1280);
      EXPECT_EQ(shot->Height(), 720);
      EXPECT_FALSE(Flat(*shot)) << "a single flat colour";
      if (previous) {
        EXPECT_GT(Changed(*previous, *shot), 0.01) << "looks like " << previousFile.filename();
      }
      previous = std::move(shot);
      previousFile = file;
    }
  }

  fs::path dir_;
  engine::DesktopHost desktop;
  std::vector<fs::path> pages;
  bool opened_ = false;
};

std::optional<engine::Bitmap> Decode(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  engine::ImageResult r = engine::DecodeImage(bytes);
  if (!r.Ok()) ADD_FAILURE() << file << ": " << r.error;
  return std::move(r.value);
}

bool Flat(const engine::Bitmap& b) {
  const auto& p = b.Pixels();
  for (size_t i = 4; i + 3 < p.size(); i += 4)
    if (p[i] != p[0] || p[i + 1] != p[1] || p[i + 2] != p[2]) return false;
  return true;
}

// Share of pixels whose colour moved by more than a few levels.
double Changed(const engine::Bitmap& a, const engine::Bitmap& b) {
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

TEST_F(DesktopRoad, FirstStartToALessonAndBackWithAPictureOfEveryPage) {
  const int player = FirstStartToTheLauncher();
  ASSERT_GT(player, 0);
  OpenMathLesson(kSampleStagesId, kBootstrap);
  CheckShellAndPressIntro();
  ASSERT_TRUE(WaitForStage(0));
  Page("stage");
  WinTapStage();
  ExitToTheLauncher();
  const auto rows = RowsOnceThere(player, 1);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].exerciseId, kSampleStagesId);
  EXPECT_EQ(rows[0].score, 1);
  ExpectMathReopened();
  Page("after_exit");
  ExpectDistinctPictures(9);
}

TEST_F(DesktopRoad, BothSampleLessonsPlayedToTheirEndsWithPictures) {
  const int player = ReturningPlayerToTheLauncher("desktop_kid");
  ASSERT_GT(player, 0);
  Page("launcher");
  PlayStageSampleToItsEnd(player);
  PlayTaskSampleToItsEnd(player);
  EXPECT_EQ(backend->Statistics(player).size(), 2u);
  ExpectDistinctPictures(12);
}

TEST_F(DesktopRoad, MediaLibraryWithPicturesOfTheListPageAndAPlayingFilm) {
  UseTheShippedCatalogue();
  ASSERT_GT(ReturningPlayerToTheLauncher("media-desk"), 0);
  MediaRoad();
  // The playing film's page shows the film itself: its sea, sky or meadow fills the middle.
  for (const auto& file : pages) {
    if (file.filename().string().find("film_playing") == std::string::npos) continue;
    std::optional<engine::Bitmap> shot = Decode(file);
    ASSERT_TRUE(shot);
    const auto& p = shot->Pixels();
    const size_t mid = (size_t(shot->Height() / 2) * size_t(shot->Width()) + size_t(shot->Width() / 4)) * 4;
    EXPECT_GT(int(p[mid]) + int(p[mid + 1]) + int(p[mid + 2]), 150) << file << ": the middle is dark, no picture";
  }
  ExpectDistinctPictures(pages.size());
}

}  // namespace
}  // namespace e2e
