/*
 * Drives VideoPlayer on a simulated clock of 0.05 s per frame, with media described by a
 * registered entry or a JSON sidecar, so no real video is decoded. A test sets up a player, gives
 * it a command and then steps the host, because preparation and playback move on as frames pass.
 * The registered clip has ten frames at ten per second, so the expected frame is the playback time
 * times ten, rounded down. Media registrations are static and outlive a test, so the fixture
 * clears them before and after.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include <unistd.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/host/headless_host.h"
#include "engine/video/video_player.h"

using namespace engine;

namespace {

class VideoPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    VideoPlayer::ClearTestMedia();
    VideoPlayer::RegisterTestMedia("https://media.test/ten.mp4", 10, 10);  // one second
  }
  void TearDown() override {
    // TearDown runs before the fixture's members are destroyed, so the host still exists while the
    // runtime is reset.
    Runtime::Reset();
    VideoPlayer::ClearTestMedia();
  }
  VideoPlayer* Player(const std::string& url) {
    auto* g = GameObject::Create("Screen");
    // The object stays inactive until the fields are set; activation is what triggers play on
    // awake, so the player must not wake with the default flag or without its url.
    g->SetActive(false);
    auto* p = g->AddComponent<VideoPlayer>();
    p->playOnAwake = false;
    p->url = url;
    g->SetActive(true);
    return p;
  }
  HeadlessHost host{"", 0.05};
};

TEST_F(VideoPlayerTest, PrepareTakesOneFrameThenPlayAdvancesToTheLoopPoint) {
  VideoPlayer* p = Player("https://media.test/ten.mp4");
  int prepared = 0, loops = 0;
  p->prepareCompleted.AddListener([&](VideoPlayer* v) {
    EXPECT_EQ(v, p);
    ++prepared;
  });
  p->loopPointReached.AddListener([&](VideoPlayer*) { ++loops; });
  p->Prepare();
  EXPECT_FALSE(p->isPrepared());
  host.Step();
  EXPECT_TRUE(p->isPrepared());
  EXPECT_EQ(prepared, 1);
  EXPECT_EQ(p->frameCount(), 10u);
  EXPECT_EQ(p->frameRate(), 10);
  // Prepared but never played: -1 means no frame is shown yet, which differs from frame 0.
  EXPECT_EQ(p->frame(), -1);

  p->Play();
  EXPECT_TRUE(p->isPlaying());
  host.StepSeconds(0.45);
  // Nine steps of 0.05 s give 0.45 s, and 0.45 * 10 = 4.5 rounds down to frame 4.
  EXPECT_EQ(p->frame(), 4);
  EXPECT_NEAR(p->time(), 0.45, 1e-9);
  p->Pause();
  host.StepSeconds(1.0);
  EXPECT_FALSE(p->isPlaying());
  EXPECT_EQ(p->frame(), 4);
  p->Play();
  // Playback resumes at 0.45 s, so 0.6 s more would reach 1.05 s, past the end at 1.0 s. Without
  // looping the player stops there and holds the last frame, 9.
  host.StepSeconds(0.6);
  EXPECT_EQ(loops, 1);
  EXPECT_FALSE(p->isPlaying());
  EXPECT_EQ(p->frame(), 9);
  EXPECT_EQ(prepared, 1);
}

TEST_F(VideoPlayerTest, PlayWithoutPrepareAndLoopingKeepsGoing) {
  VideoPlayer* p = Player("https://media.test/ten.mp4");
  p->isLooping = true;
  int loops = 0;
  p->loopPointReached.AddListener([&](VideoPlayer*) { ++loops; });
  p->Play();
  EXPECT_FALSE(p->isPlaying());  // preparing first
  host.Step();
  EXPECT_TRUE(p->isPrepared());
  EXPECT_TRUE(p->isPlaying());
  host.StepSeconds(2.5);
  // 2.5 s cross the one-second end twice and leave 0.5 s of the third round, hence frame 5.
  EXPECT_EQ(loops, 2);
  EXPECT_TRUE(p->isPlaying());
  EXPECT_EQ(p->frame(), 5);
}

TEST_F(VideoPlayerTest, FrameReadyEventsFollowPlaybackAndSeeks) {
  VideoPlayer* p = Player("https://media.test/ten.mp4");
  p->sendFrameReadyEvents = true;
  std::vector<int64_t> frames;
  p->frameReady.AddListener([&](VideoPlayer*, int64_t f) { frames.push_back(f); });
  p->Play();
  host.Step();           // prepared
  host.StepSeconds(0.25);  // 5 frames of 0.05 s: frames 0..2, each once
  EXPECT_EQ(frames, (std::vector<int64_t>{0, 1, 2}));

  frames.clear();
  p->Pause();
  p->setFrame(7);
  EXPECT_EQ(p->frame(), 7);
  EXPECT_NEAR(p->time(), 0.7, 1e-9);
  host.Step();  // the seek lands even while paused
  EXPECT_EQ(frames, (std::vector<int64_t>{7}));
  p->Play();
  host.StepSeconds(0.15);  // 0.75, 0.8, 0.85 s
  // Frame 7 was already reported by the seek, so 0.75 s adds nothing; 0.8 s brings frame 8, and
  // 0.85 s is still frame 8.
  EXPECT_EQ(frames, (std::vector<int64_t>{7, 8}));

  p->setFrame(99);  // clamped to the last frame
  EXPECT_EQ(p->frame(), 9);
}

TEST_F(VideoPlayerTest, StopRewindsAndUnprepares) {
  VideoPlayer* p = Player("https://media.test/ten.mp4");
  p->Play();
  host.StepSeconds(0.5);
  p->Stop();
  EXPECT_FALSE(p->isPlaying());
  EXPECT_FALSE(p->isPrepared());
  EXPECT_EQ(p->frame(), -1);
  EXPECT_EQ(p->time(), 0);
}

TEST_F(VideoPlayerTest, PlayOnAwakeStartsWhenActivated) {
  auto* g = GameObject::Create("Screen");
  g->SetActive(false);
  auto* p = g->AddComponent<VideoPlayer>();
  p->url = "https://media.test/ten.mp4";
  g->SetActive(true);
  host.Step(2);
  EXPECT_TRUE(p->isPlaying());
  g->SetActive(false);
  EXPECT_FALSE(p->isPlaying());
}

TEST_F(VideoPlayerTest, SidecarDescribesAFile) {
  auto dir = std::filesystem::temp_directory_path() / ("kl_video_tests_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  auto file = (dir / "clip.mp4").string();
  // Only the sidecar is written, named by adding .json to the full file name; clip.mp4 itself does
  // not exist.
  std::ofstream(file + ".json") << R"({"frameCount": 50, "frameRate": 25})";
  VideoPlayer* p = Player("file://" + file);
  p->Prepare();
  host.Step();
  ASSERT_TRUE(p->isPrepared());
  EXPECT_EQ(p->frameCount(), 50u);
  EXPECT_EQ(p->frameRate(), 25);
}

TEST_F(VideoPlayerTest, UnknownOrBrokenMediaIsLoggedAndReported) {
  auto dir = std::filesystem::temp_directory_path() / ("kl_video_tests_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream((dir / "broken.mp4.json").string()) << R"({"frameCount": "many"})";
  // The cases are a url nobody registered, a sidecar whose frame count is text, and an empty url.
  // All must fail in the same way.
  for (std::string url : {std::string("https://media.test/missing.mp4"), (dir / "broken.mp4").string(),
                          std::string()}) {
    // A fresh capture for each case keeps one case's message from satisfying the check of the
    // next.
    LogCapture log;
    VideoPlayer* p = Player(url);
    std::vector<std::string> errors;
    p->errorReceived.AddListener([&](VideoPlayer*, std::string e) { errors.push_back(e); });
    p->Play();
    host.Step(2);
    EXPECT_FALSE(p->isPrepared()) << url;
    EXPECT_FALSE(p->isPlaying()) << url;
    EXPECT_EQ(errors.size(), 1u) << url;
    EXPECT_TRUE(log.ContainsSubstring("VideoPlayer on 'Screen': cannot open")) << url;
  }
}

TEST_F(VideoPlayerTest, ListenerMayDestroyThePlayer) {
  VideoPlayer* p = Player("https://media.test/ten.mp4");
  // The player is destroyed from inside its own event, so it must not touch its members once the
  // listener returns. The half second after the loop point also runs with the player gone.
  p->loopPointReached.AddListener([](VideoPlayer* v) { DestroyImmediate(v->gameObject()); });
  p->Play();
  host.StepSeconds(1.5);
  EXPECT_EQ(GameObject::Find("Screen"), nullptr);
}

}  // namespace
