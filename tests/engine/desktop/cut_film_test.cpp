// A film whose download was cut, played full screen in the desktop window: it plays to its last
// good picture, which stays drawn to the film's end, and the page closes without an abort.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/runtime.h"
#include "engine/desktop/desktop_host.h"
#include "engine/host/headless_host.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/video/video_player.h"
#include "tests/engine/media/cut_download.h"
#include "tests/engine/desktop/open_desktop.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

TEST(DesktopCutFilmTest, PlaysToItsLastGoodPictureAndCloses) {
  // The process id keeps test runs going on at the same time out of each other's directory.
  const fs::path dir = fs::temp_directory_path() / ("kl-cut-film-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // Removes the directory even when an ASSERT returns early. Being declared before the hosts, it
  // is destroyed after them; the error_code overload reports a failed removal without throwing
  // from the destructor.
  struct Cleanup {
    fs::path p;
    ~Cleanup() {
      std::error_code ec;
      fs::remove_all(p, ec);
    }
  } cleanup{dir};
  const fs::path cut = dir / "film-sky-cut.mp4";
  ASSERT_EQ(kl::test::CutDownload(std::string(KL_SOURCE_DIR) + "/content/backend/media/film-sky.mp4", cut, 0.5), "");

  HeadlessHost host;
  DesktopHost desktop;
  ASSERT_TRUE(test::OpenHiddenDesktop(desktop, 320, 180));
  ASSERT_TRUE(VideoPlayer::decodePictures()) << "the desktop decodes the films' pictures";

  GameObject* canvas = GameObject::Attach(GameObject::CreateDetached("Canvas", true), nullptr);
  canvas->AddComponent<Canvas>();
  GameObject* page = GameObject::Attach(GameObject::CreateDetached("Film", true), canvas);
  auto* rt = dynamic_cast<RectTransform*>(page->transform());
  // Anchors at opposite corners with no extra size make the page fill its canvas.
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 1};
  rt->sizeDelta = {0, 0};
  // The page stays inactive while the player gets its target, url and listeners, so nothing it
  // reports on activation is missed.
  page->SetActive(false);
  auto* screen = page->AddComponent<Image>();
  auto* player = page->AddComponent<VideoPlayer>();
  player->targetImage = screen;
  player->url = "file://" + cut.string();
  std::vector<std::string> errors;
  bool ended = false;
  player->errorReceived.AddListener([&](VideoPlayer*, std::string e) { errors.push_back(std::move(e)); });
  player->loopPointReached.AddListener([&](VideoPlayer*) { ended = true; });
  page->SetActive(true);

  Ref<VideoPlayer> film(player);
  Bitmap atError;
  // At most 200 frames of 1/30 s, about 6.7 seconds of film time, so a film that never ends fails
  // the test instead of hanging it.
  for (int i = 0; i < 200 && !ended; ++i) {
    ASSERT_TRUE(desktop.RunFrame(1.0 / 30.0));
    // A width of zero means no picture has been kept yet, so only the first frame after the error
    // is captured.
    if (errors.size() == 1 && atError.Width() == 0) atError = desktop.ReadPixels();
  }
  ASSERT_TRUE(ended);
  ASSERT_EQ(errors.size(), 1u);
  ASSERT_GT(atError.Width(), 0);
  // The window still shows the drawn scene of the last good picture, not an empty frame.
  ASSERT_TRUE(desktop.RunFrame(1.0 / 30.0));
  const Bitmap last = desktop.ReadPixels();
  // Samples every ninth pixel, 36 by 20 points of the 320 by 180 window, and packs red, green and
  // blue into one key.
  std::set<uint32_t> colours;
  for (int y = 0; y < last.Height(); y += 9)
    for (int x = 0; x < last.Width(); x += 9) {
      const Rgba c = last.At(x, y);
      colours.insert(uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
    }
  EXPECT_GT(colours.size(), 20u) << "a picture, not a flat screen";
  // The centre pixel matches the one captured at the error, so the picture was held up to the end.
  EXPECT_EQ(last.At(160, 90), atError.At(160, 90));

  Destroy(page);  // the page closes
  // Gives the deferred Destroy frames to run in, after which the Ref must read as empty.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(desktop.RunFrame(1.0 / 30.0));
  EXPECT_FALSE(film);
  desktop.Close();
}

}  // namespace
