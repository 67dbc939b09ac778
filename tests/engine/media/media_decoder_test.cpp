#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/host/headless_host.h"
#include "engine/media/media_decoder.h"
#include "engine/video/video_player.h"

using namespace engine;

namespace {

const std::string kMedia = std::string(KL_SOURCE_DIR) + "/content/backend/media/";

// The sample films are a drawn scene at 1280x720: sand along the bottom, water in the middle.
struct Rgb {
  int r, g, b;
};
Rgb At(const std::vector<uint8_t>& rgba, int width, int height, int x, int yFromTop) {
  const size_t i = (size_t(height - 1 - yFromTop) * size_t(width) + size_t(x)) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2]};
}
bool Near(Rgb a, Rgb b) { return std::abs(a.r - b.r) < 24 && std::abs(a.g - b.g) < 24 && std::abs(a.b - b.b) < 24; }

class TempFiles : public ::testing::Test {
 protected:
  std::filesystem::path Write(const std::string& name, const std::string& bytes) {
    auto p = dir_ / name;
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  void SetUp() override { std::filesystem::create_directories(dir_); }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_ = std::filesystem::temp_directory_path() /
                               ("kl-media-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

using MediaDecoderTest = TempFiles;

TEST_F(MediaDecoderTest, DecodesPicturesForwardAndBackAndTheWholeSoundTrack) {
  std::string error;
  auto d = MediaDecoder::Open(kMedia + "film-sea.mp4", error);
  ASSERT_TRUE(d) << error;
  const MediaInfo& info = d->info();
  EXPECT_TRUE(info.hasVideo);
  EXPECT_TRUE(info.hasAudio);
  EXPECT_EQ(info.width, 1280);
  EXPECT_EQ(info.height, 720);
  EXPECT_DOUBLE_EQ(info.frameRate, 30.0);
  EXPECT_NEAR(double(info.frameCount), 120.0, 2.0);

  std::vector<uint8_t> px;
  for (int64_t f : {int64_t{0}, int64_t{1}, int64_t{90}, int64_t{10}, info.frameCount - 1}) {
    SCOPED_TRACE(f);
    ASSERT_TRUE(d->ReadFrame(f, px));
    ASSERT_EQ(px.size(), 1280u * 720u * 4u);
    EXPECT_TRUE(Near(At(px, 1280, 720, 640, 700), {244, 213, 141}));  // sand, bottom rows
    EXPECT_TRUE(Near(At(px, 1280, 720, 900, 560), {43, 143, 214}));  // water
  }
  // The bird flies from left to right: early and late pictures differ where it passes.
  std::vector<uint8_t> early, late;
  ASSERT_TRUE(d->ReadFrame(15, early));
  ASSERT_TRUE(d->ReadFrame(100, late));
  EXPECT_NE(early, late);
  EXPECT_FALSE(d->ReadFrame(-1, px));

  std::vector<int16_t> samples;
  ASSERT_TRUE(d->ReadAllAudio(44100, samples, error)) << error;
  EXPECT_NEAR(double(samples.size()) / 2 / 44100, 4.0, 0.15);
  int16_t loudest = 0;
  for (int16_t s : samples) loudest = std::max<int16_t>(loudest, static_cast<int16_t>(std::abs(s)));
  EXPECT_GT(loudest, 3000);  // a tune, not silence
}

TEST_F(MediaDecoderTest, TellsSoundFromPagesAndCutFiles) {
  std::string error;
  auto length = MediaDecoder::ProbeAudio(kMedia + "song-a.mp3", error);
  ASSERT_TRUE(length) << error;
  EXPECT_NEAR(*length, 3.0, 0.1);

  const std::string song = Read(kMedia + "song-a.mp3");
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"page.mp3", "<html><body><h1>Not Found</h1></body></html>"},
      {"empty.mp3", ""},
      {"cut.mp3", song.substr(0, 40)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    error.clear();
    EXPECT_FALSE(MediaDecoder::ProbeAudio(Write(c.name, c.bytes).string(), error));
    EXPECT_FALSE(error.empty());
  }
  const std::string film = Read(kMedia + "film-meadow.mp4");
  EXPECT_FALSE(MediaDecoder::Open(Write("cut.mp4", film.substr(0, film.size() / 3)).string(), error));
  EXPECT_FALSE(MediaDecoder::Open("gopher://example.test/film.mp4", error));
  EXPECT_FALSE(MediaDecoder::Open((dir_ / "missing.mp4").string(), error));
}

TEST_F(MediaDecoderTest, WrittenWavHoldsTheSamples) {
  std::vector<int16_t> samples(44100 * 2, 1000);
  auto p = dir_ / "tone.wav";
  ASSERT_TRUE(WriteWav(p.string(), samples, 44100, 2));
  std::string error;
  auto length = MediaDecoder::ProbeAudio(p.string(), error);
  ASSERT_TRUE(length) << error;
  EXPECT_NEAR(*length, 1.0, 0.01);
}

// A player on a real file: length and rate come from the file; with pictures on, each shown
// frame (and each seek) lands in the target image's texture.
class DecodedPlayerTest : public ::testing::Test {
 protected:
  void TearDown() override {
    VideoPlayer::SetDecodePictures(false);
    Runtime::Reset();
  }
  VideoPlayer* Player(bool pictures) {
    VideoPlayer::SetDecodePictures(pictures);
    auto* g = GameObject::Create("Screen");
    g->SetActive(false);
    auto* image = g->AddComponent<Image>();
    auto* p = g->AddComponent<VideoPlayer>();
    p->playOnAwake = false;
    p->sendFrameReadyEvents = true;
    p->targetImage = image;
    p->url = "file://" + kMedia + "film-sky.mp4";
    g->SetActive(true);
    return p;
  }
  HeadlessHost host{"", 1.0 / 30};
};

TEST_F(DecodedPlayerTest, ModelledClockWithoutPicturesTakesTheFilesShape) {
  VideoPlayer* p = Player(false);
  p->Play();
  host.Step();
  ASSERT_TRUE(p->isPrepared());
  EXPECT_NEAR(double(p->frameCount()), 120.0, 2.0);
  EXPECT_DOUBLE_EQ(p->frameRate(), 30.0);
  EXPECT_FALSE(p->texture());
  EXPECT_FALSE(p->targetImage->sprite);
}

TEST_F(DecodedPlayerTest, PicturesFollowPlaybackAndSeeks) {
  VideoPlayer* p = Player(true);
  std::vector<int64_t> ready;
  p->frameReady.AddListener([&](VideoPlayer*, int64_t f) { ready.push_back(f); });
  p->Play();
  host.Step();
  ASSERT_TRUE(p->isPrepared());
  ASSERT_TRUE(p->texture());
  EXPECT_TRUE(p->hasSound());
  ASSERT_TRUE(p->targetImage->sprite);
  EXPECT_EQ(p->targetImage->sprite->texture.get(), p->texture().get());
  EXPECT_EQ(p->texture()->width, 1280);
  const std::vector<uint8_t> first = p->texture()->pixels;
  for (int i = 0; i < 45; ++i) host.Step();
  EXPECT_GT(p->frame(), 30);
  EXPECT_NE(p->texture()->pixels, first);  // the bird has moved

  p->Pause();
  p->setFrame(0);
  host.Step();
  ASSERT_FALSE(ready.empty());
  EXPECT_EQ(ready.back(), 0);
  EXPECT_EQ(p->texture()->pixels, first);

  Ref<Texture2D> held = p->texture();
  p->gameObject()->SetActive(false);  // stops and lets go of the pictures and sound
  EXPECT_FALSE(p->texture());
  EXPECT_FALSE(p->targetImage->sprite);
  EXPECT_TRUE(!held || held->IsDestroyed());
}

}  // namespace
