/*
 * Exercises decoding on real sample films and songs at two levels. The first fixture calls
 * MediaDecoder directly for pictures, sound, lengths and files that must be refused. The second
 * drives a VideoPlayer through a headless host set to steps of a thirtieth of a second, matching
 * the films' 30 pictures per second. Scene colours are sampled at a few points with a tolerance,
 * while checks that a picture was kept compare every byte.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/host/headless_host.h"
#include "engine/media/media_decoder.h"
#include "engine/video/video_player.h"
#include "tests/engine/media/cut_download.h"

using namespace engine;

namespace {

const std::string kMedia = std::string(KL_SOURCE_DIR) + "/content/backend/media/";

// The sample films are a drawn scene at 1280x720: sand along the bottom, water in the middle.
struct Rgb {
  int r, g, b;
};
// Rows are stored bottom up, so a row counted from the top is flipped first. In a 1280x720
// picture, x 640 and y 700 mean stored row 19 and byte (19 * 1280 + 640) * 4 = 99840. The index is
// not checked, so the buffer must hold the full picture.
Rgb At(const std::vector<uint8_t>& rgba, int width, int height, int x, int yFromTop) {
  const size_t i = (size_t(height - 1 - yFromTop) * size_t(width) + size_t(x)) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2]};
}
// Each channel may differ by up to 23, which leaves room for the small colour shifts of lossy
// video.
bool Near(Rgb a, Rgb b) { return std::abs(a.r - b.r) < 24 && std::abs(a.g - b.g) < 24 && std::abs(a.b - b.b) < 24; }

class TempFiles : public ::testing::Test {
 protected:
  // The stream is a temporary, so the file is flushed and closed before the path is returned and a
  // decoder can open it at once.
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
  // Built with the fixture, when current_test_info already names the running test, so tests of one
  // run get separate directories.
  std::filesystem::path dir_ = std::filesystem::temp_directory_path() /
                               ("kl-media-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

using MediaDecoderTest = TempFiles;

// Every picture of an intact film reads; one past its end and the cut download's missing
// pictures fail without touching the picture the caller holds, and the film still seeks back.
TEST_F(MediaDecoderTest, PicturesPastTheEndOrMissingFromACutDownloadFailAndKeepTheLastPicture) {
  const auto cut = dir_ / "cut-download.mp4";
  ASSERT_EQ(kl::test::CutDownload(kMedia + "film-meadow.mp4", cut, 0.5), "");
  struct Case {
    const char* name;
    std::string path;
    bool whole;
  } cases[] = {{"meadow", kMedia + "film-meadow.mp4", true},
               {"sea", kMedia + "film-sea.mp4", true},
               {"sky", kMedia + "film-sky.mp4", true},
               {"cut download", cut.string(), false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    auto d = MediaDecoder::Open(c.path, error);
    ASSERT_TRUE(d) << error;
    const int64_t promised = d->info().frameCount;
    EXPECT_NEAR(double(promised), 120.0, 2.0);
    std::vector<uint8_t> px, last;
    int64_t good = 0;
    // Two reads beyond the promised count are allowed, so a decoder that runs on past its own
    // count shows up as good being larger than promised. The copy in last is needed because px is
    // also handed to the read that fails.
    while (good < promised + 2 && d->ReadFrame(good, px)) {
      last = px;
      ++good;
    }
    if (c.whole) {
      EXPECT_EQ(good, promised);
    } else {
      // More than ten proves the cut file really decodes; fewer than promised proves pictures are
      // missing, without which the failure checks below would cover only the end.
      EXPECT_TRUE(good > 10 && good < promised) << good << " of " << promised;
    }
    ASSERT_EQ(last.size(), 1280u * 720u * 4u);
    EXPECT_EQ(px, last) << "a failed read leaves the picture as it was";
    // For an intact film this tries promised and promised + 1; for the cut one it also tries each
    // missing picture.
    for (int64_t f = good; f <= promised + 1; ++f) EXPECT_FALSE(d->ReadFrame(f, px)) << f;
    EXPECT_EQ(px, last);
    // Stepping back after a run of failures shows that they have not left the decoder stuck.
    ASSERT_TRUE(d->ReadFrame(good - 1, px));
    EXPECT_TRUE(Near(At(px, 1280, 720, 640, 700), At(last, 1280, 720, 640, 700)));
    ASSERT_TRUE(d->ReadFrame(0, px));
    EXPECT_EQ(px.size(), 1280u * 720u * 4u);
  }
}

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
  // The order is the point: 0 and 1 follow each other, 90 jumps ahead, 10 goes back, and the last
  // index tests the end of the film.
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
  // Samples are interleaved stereo, so the size is halved before dividing by the rate: four
  // seconds are about 352800 values.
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
    // Cleared for each file, so a reason left by the previous one cannot satisfy the check below.
    error.clear();
    EXPECT_FALSE(MediaDecoder::ProbeAudio(Write(c.name, c.bytes).string(), error));
    EXPECT_FALSE(error.empty());
  }
  const std::string film = Read(kMedia + "film-meadow.mp4");
  // A plain cut of the original file must not open at all, unlike a CutDownload copy, whose index
  // is moved to the front before the cut.
  EXPECT_FALSE(MediaDecoder::Open(Write("cut.mp4", film.substr(0, film.size() / 3)).string(), error));
  EXPECT_FALSE(MediaDecoder::Open("gopher://example.test/film.mp4", error));
  EXPECT_FALSE(MediaDecoder::Open((dir_ / "missing.mp4").string(), error));
}

TEST_F(MediaDecoderTest, WrittenWavHoldsTheSamples) {
  // 44100 frames of two channels, 88200 values, last one second at 44100 Hz. Probing the written
  // file checks that its header gives the same length.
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
  // The decoding switch is static and would carry over into the next test if it were left on.
  void TearDown() override {
    VideoPlayer::SetDecodePictures(false);
    Runtime::Reset();
  }
  // The object stays inactive while its components are added and set up, so activation finds the
  // image and the address already in place. With playOnAwake off nothing starts until the test
  // calls Play, which leaves time to add listeners or replace the url.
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

// The desktop's film path on a cut download: the film plays to its end on the clock, its last
// good picture stays, and the missing pictures are reported once through the error event.
TEST_F(DecodedPlayerTest, CutDownloadPlaysToItsLastGoodPictureAndReportsTheMissingOnes) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("kl-media-test-" + std::to_string(::getpid()) + "-player");
  std::filesystem::create_directories(dir);
  // A destructor runs even when an ASSERT leaves the test early, so the directory is removed on
  // each way out.
  struct Cleanup {
    std::filesystem::path p;
    ~Cleanup() { std::filesystem::remove_all(p); }
  } cleanup{dir};
  const auto cut = dir / "cut.mp4";
  ASSERT_EQ(kl::test::CutDownload(kMedia + "film-sky.mp4", cut, 0.5), "");

  VideoPlayer* p = Player(true);
  p->url = "file://" + cut.string();
  std::vector<std::string> errors;
  std::vector<uint8_t> atError;
  int ends = 0;
  // Keeps the pixels as they are when the error is raised, to be compared with the picture still
  // shown at the end.
  p->errorReceived.AddListener([&](VideoPlayer* v, std::string e) {
    errors.push_back(std::move(e));
    atError = v->texture()->pixels;
  });
  p->loopPointReached.AddListener([&](VideoPlayer*) { ++ends; });
  p->Play();
  // One step is enough to prepare the film and show its first picture, which the checks below rely
  // on.
  host.Step();
  ASSERT_TRUE(p->isPrepared());
  ASSERT_TRUE(p->texture());
  EXPECT_TRUE(errors.empty());
  const std::vector<uint8_t> first = p->texture()->pixels;
  const int64_t promised = static_cast<int64_t>(p->frameCount());
  // The bound of fifteen steps past the promised count turns a film that never ends into a failed
  // check instead of a hang.
  for (int i = 0; i < promised + 15 && ends == 0; ++i) host.Step();
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(p->isPlaying());
  // The clock runs on through the missing pictures: with 120 promised, the player stops at frame
  // 119 although the texture stopped changing earlier.
  EXPECT_EQ(p->frame(), promised - 1);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("cannot decode picture"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("cut.mp4"), std::string::npos) << errors[0];
  // The picture shown when the file ran out stays to the end: a drawn scene the bird has
  // crossed into, not an empty one.
  EXPECT_EQ(p->texture()->pixels, atError);
  EXPECT_NE(atError, first);
  EXPECT_TRUE(Near(At(atError, 1280, 720, 640, 700), At(first, 1280, 720, 640, 700)));
  // Alpha makes up only a quarter of the bytes, so more than half being non-zero means there is
  // colour and not just an opaque black picture.
  size_t drawn = 0;
  for (uint8_t b : atError) drawn += b != 0;
  EXPECT_GT(drawn, atError.size() / 2);

  p->setFrame(0);  // back where the file holds pictures: no second report
  host.Step();
  host.Step();
  EXPECT_EQ(errors.size(), 1u);
}

// With decoding off the file still supplies the frame count and rate, but no texture is made and
// the target image gets no sprite.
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
  // Compared by address: the sprite must show the player's own texture, not a copy that playback
  // would leave behind.
  EXPECT_EQ(p->targetImage->sprite->texture.get(), p->texture().get());
  EXPECT_EQ(p->texture()->width, 1280);
  // Copied by value, so it still holds the first picture after playback has moved on.
  const std::vector<uint8_t> first = p->texture()->pixels;
  // 45 steps of a thirtieth are 1.5 seconds, or about 45 frames; asking for more than 30 leaves
  // room for the start.
  for (int i = 0; i < 45; ++i) host.Step();
  EXPECT_GT(p->frame(), 30);
  EXPECT_NE(p->texture()->pixels, first);  // the bird has moved

  p->Pause();
  // Paused first, so the next step shows frame 0 itself and its pixels can be compared exactly
  // with the first picture.
  p->setFrame(0);
  host.Step();
  ASSERT_FALSE(ready.empty());
  EXPECT_EQ(ready.back(), 0);
  EXPECT_EQ(p->texture()->pixels, first);

  // A reference of the test's own outlives the player's, which lets the last check tell a
  // destroyed texture from one the player merely dropped.
  Ref<Texture2D> held = p->texture();
  p->gameObject()->SetActive(false);  // stops and lets go of the pictures and sound
  EXPECT_FALSE(p->texture());
  EXPECT_FALSE(p->targetImage->sprite);
  EXPECT_TRUE(!held || held->IsDestroyed());
}

}  // namespace
