// The windowless run replays the same pointer script as the desktop host: a scripted tap
// reaches a button with no display at all.
#include "engine/desktop/headless_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/host/headless_host.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

using namespace engine;

namespace {

// Two taps are scripted, one on the button and one in the corner, and exactly one click must
// arrive.
TEST(HeadlessRun, ScriptedTapReachesAButtonWithoutAWindow) {
  HeadlessHost host;
  // There is no window to give a size, so it is set here; (160, 90) is then the centre, where the
  // button covers x 110..210 and y 60..120.
  Screen::SetResolution(320, 180);
  GameObject* canvas = GameObject::Attach(GameObject::CreateDetached("Canvas", true), nullptr);
  canvas->AddComponent<Canvas>();
  GameObject* g = GameObject::Attach(GameObject::CreateDetached("Button", true), canvas);
  dynamic_cast<RectTransform*>(g->transform())->sizeDelta = {100, 60};
  g->AddComponent<engine::Image>();
  int clicks = 0;
  g->AddComponent<Button>()->onClick.AddListener([&clicks] { ++clicks; });

  const auto file = std::filesystem::temp_directory_path() / ("headless-script-" + std::to_string(::getpid()) + ".json");
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the run reads it.
  std::ofstream(file) << R"([{"t": 0.05, "x": 160, "y": 90, "down": true}, {"t": 0.10, "x": 160, "y": 90, "down": false},
                             {"t": 0.20, "x": 10, "y": 10, "down": true}, {"t": 0.25, "x": 10, "y": 10, "down": false}])";
  DesktopRun run;
  // 30 frames of 1/60 s last 0.5 s, past the last entry at 0.25 s.
  run.frames = 30;
  run.script = file.string();
  EXPECT_EQ(RunHeadless(run, {}, 1.0 / 60), 0);
  std::filesystem::remove(file);
  // The second tap at (10, 10) lies outside the button and must not count.
  EXPECT_EQ(clicks, 1) << "the tap on the button, not the one beside it";
}

TEST(HeadlessRun, MissingScriptFailsTheRun) {
  HeadlessHost host;
  LogCapture log;
  DesktopRun run;
  run.frames = 3;
  run.script = "/nonexistent/script.json";
  // A script that cannot be loaded gives exit status 1 and a log message, rather than a run
  // without input.
  EXPECT_EQ(RunHeadless(run, {}, 1.0 / 60), 1);
  EXPECT_TRUE(log.ContainsSubstring("cannot be read"));
}

}  // namespace
