/*
 * Checks AudioSource playback against the simulated clock: starting, pausing, seeking, looping,
 * one-shots and clean-up. The fixture writes silent WAV files of a chosen length, attaches them to
 * sources and steps the host by seconds, so an expected position is the sum of the stepped times.
 * The same expectations hold for both backends, chosen by the test parameter. Two plain tests at
 * the end cover the listener's global volume and the WAV header reader.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/sdl_mixer_backend.h"
#include "engine/audio/wav_info.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/host/headless_host.h"
#include "wav_file.h"

using namespace engine;

namespace {

// Every test runs once on the headless backend and once on SDL_mixer (the dummy driver in tests;
// with no device at all it keeps time silently), since timing must not depend on the backend.
class AudioSourceTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    // Audio state is static, so it is cleared before the backend is chosen; a run with false stays
    // on what the reset leaves.
    AudioSystem::Reset();
    if (GetParam()) AudioSystem::UseDesktopBackend();
  }
  // Runs before the fixture's members are destroyed, so the clips in clips_ still exist during
  // both resets.
  void TearDown() override {
    Runtime::Reset();
    AudioSystem::Reset();
  }

  // Makes a clip backed by a real silent file. Its length is not set here, which lets a test check
  // that it is read from the file. The fixture owns the clip, and the returned pointer stays valid
  // as clips_ grows because the vector holds unique_ptrs.
  AudioClip* Clip(const std::string& name, double seconds) {
    auto c = std::make_unique<AudioClip>();
    c->setName(name);
    c->file = audio_test::WriteSilentWav(name + ".wav", seconds);
    clips_.push_back(std::move(c));
    return clips_.back().get();
  }
  AudioSource* Source(AudioClip* c) {
    auto* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    s->clip = c;
    return s;
  }

  // Steps of 0.05 s, so the times used below are whole numbers of frames.
  HeadlessHost host{"", 0.05};
  std::vector<std::unique_ptr<AudioClip>> clips_;
};

TEST_P(AudioSourceTest, ClipEndsOnTheSimulatedClockAndLengthComesFromTheFile) {
  AudioClip* c = Clip("one_second", 1.0);
  AudioSource* s = Source(c);
  s->Play();
  EXPECT_TRUE(s->isPlaying());  // at once, before any frame
  EXPECT_NEAR(c->length, 1.0, 1e-3);
  host.StepSeconds(0.9);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.9, 1e-6);
  // The total of 1.1 s is past the end, and a finished source reports position 0.
  host.StepSeconds(0.2);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->time(), 0);
}

TEST_P(AudioSourceTest, PauseKeepsThePositionAndPlayStartsOver) {
  AudioSource* s = Source(Clip("pause", 1.0));
  s->Play();
  host.StepSeconds(0.4);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  host.StepSeconds(2.0);  // paused time does not count
  EXPECT_NEAR(s->time(), 0.4, 1e-6);
  s->UnPause();
  EXPECT_TRUE(s->isPlaying());
  // 0.4 s before the pause plus 0.5 s after it give 0.9 s; the 2 s between them are left out.
  host.StepSeconds(0.5);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.9, 1e-6);
  s->Play();
  EXPECT_EQ(s->time(), 0);
  // Only a restart from 0 leaves the source playing here; carrying on from 0.9 s would have passed
  // the end.
  host.StepSeconds(0.9);
  EXPECT_TRUE(s->isPlaying());
}

TEST_P(AudioSourceTest, LoopKeepsPlayingAndWrapsTime) {
  AudioSource* s = Source(Clip("loop", 0.5));
  s->loop = true;
  s->Play();
  // Two whole passes of 0.5 s and 0.2 s of the third.
  host.StepSeconds(1.2);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.2, 1e-6);
  s->loop = false;
  // 0.2 + 0.4 = 0.6 s passes the 0.5 s end, and with loop now off the source stops there.
  host.StepSeconds(0.4);  // reaches the end of the current pass
  EXPECT_FALSE(s->isPlaying());
}

TEST_P(AudioSourceTest, OneShotsOverlapAndStopEndsThemAll) {
  AudioClip* shortClip = Clip("short", 0.3);
  AudioClip* longClip = Clip("long", 1.0);
  AudioSource* s = Source(nullptr);
  s->PlayOneShot(longClip);
  host.StepSeconds(0.2);
  s->PlayOneShot(shortClip, 0.5f);
  EXPECT_TRUE(s->isPlaying());
  host.StepSeconds(0.9);  // the long one ended at 1.0; the short one at 0.5
  EXPECT_FALSE(s->isPlaying());

  // A one-shot and the source's own clip play together, so Stop has to end both kinds.
  s->PlayOneShot(longClip);
  s->clip = shortClip;
  s->Play();
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  host.Step();
  EXPECT_FALSE(s->isPlaying());
}

TEST_P(AudioSourceTest, SeekMovesThePlaybackPosition) {
  AudioSource* s = Source(Clip("seek", 1.0));
  s->Play();
  s->setTime(0.8);
  // From 0.8 s this reaches 0.95 s, still inside the clip; the next 0.1 s goes past 1.0 s.
  host.StepSeconds(0.15);
  EXPECT_TRUE(s->isPlaying());
  host.StepSeconds(0.1);
  EXPECT_FALSE(s->isPlaying());
}

TEST_P(AudioSourceTest, PlayOnAwakeAndDeactivation) {
  AudioClip* c = Clip("awake", 1.0);
  auto* g = GameObject::Create("Inactive");
  g->SetActive(false);
  auto* s = g->AddComponent<AudioSource>();
  // The clip is assigned while the object is inactive. Nothing here calls Play, so activation
  // alone starts it.
  s->clip = c;
  EXPECT_FALSE(s->isPlaying());
  g->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  g->SetActive(false);  // an inactive source is silent
  EXPECT_FALSE(s->isPlaying());
}

TEST_P(AudioSourceTest, MissingClipOrFileIsLoggedAndNothingPlays) {
  LogCapture log;
  AudioSource* s = Source(nullptr);
  s->Play();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(log.ContainsSubstring("Play without a clip"));

  auto missing = std::make_unique<AudioClip>();
  missing->setName("ghost");
  missing->file = "/nonexistent/ghost.wav";
  s->clip = missing.get();
  // Three attempts in two ways on the same clip, to show that the error is not repeated.
  s->Play();
  s->Play();
  s->PlayOneShot(missing.get());
  EXPECT_FALSE(s->isPlaying());
  size_t errors = 0;
  for (const auto& l : log.Lines())
    if (l.level == LogLevel::Error && l.text.find("ghost") != std::string::npos) ++errors;
  EXPECT_EQ(errors, 1u);  // once per clip, not once per call
  host.Step(3);
}

TEST_P(AudioSourceTest, KnownLengthKeepsTimeWithoutAFile) {
  auto c = std::make_unique<AudioClip>();
  c->setName("metadata_only");
  // The length is given by hand and no file is set, so the end at 0.5 s can come from this value
  // alone.
  c->length = 0.5f;
  AudioSource* s = Source(c.get());
  s->Play();
  host.StepSeconds(0.4);
  EXPECT_TRUE(s->isPlaying());
  host.StepSeconds(0.2);
  EXPECT_FALSE(s->isPlaying());
}

TEST_P(AudioSourceTest, AppPauseHoldsPlayback) {
  AudioSource* s = Source(Clip("app_pause", 1.0));
  s->Play();
  host.StepSeconds(0.5);
  Runtime::SetPaused(true);
  host.StepSeconds(3.0);
  Runtime::SetPaused(false);
  // The three paused seconds add nothing; this frame adds 0.05 s to the 0.5 s already played.
  host.Step();  // the frame that resumes
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.55, 1e-6);
}

TEST_P(AudioSourceTest, PlayClipAtPointCleansUpAfterTheClip) {
  AudioClip* c = Clip("at_point", 0.5);
  AudioSource::PlayClipAtPoint(c, Vector3(1, 2, 3));
  // PlayClipAtPoint returns nothing used here, so the temporary object is found by its name.
  auto* g = GameObject::Find("One shot audio");
  ASSERT_NE(g, nullptr);
  EXPECT_TRUE(g->GetComponent<AudioSource>()->isPlaying());
  host.StepSeconds(1.0);
  EXPECT_EQ(GameObject::Find("One shot audio"), nullptr);
}

// The second argument names each run after its backend, which shows in the test's full name.
INSTANTIATE_TEST_SUITE_P(Backends, AudioSourceTest, ::testing::Values(false, true),
                         [](const auto& p) { return p.param ? "SdlMixer" : "Headless"; });

TEST(AudioListenerTest, VolumeIsClampedAndReset) {
  AudioListener::setVolume(2);
  EXPECT_EQ(AudioListener::volume(), 1);
  AudioListener::setVolume(-1);
  EXPECT_EQ(AudioListener::volume(), 0);
  // The volume is global, so this also keeps the 0 set above from reaching later tests.
  AudioSystem::Reset();
  EXPECT_EQ(AudioListener::volume(), 1);
}

TEST(WavInfoTest, ReadsFormatAndLength) {
  struct Case {
    double seconds;
    int rate, channels;
  };
  for (Case c : {Case{1.0, 8000, 1}, Case{0.25, 22050, 2}, Case{2.0, 11025, 1}}) {
    std::string err;
    auto info = ReadWavInfo(audio_test::WriteSilentWav("info.wav", c.seconds, c.rate, c.channels), err);
    ASSERT_TRUE(info) << err;
    EXPECT_EQ(info->frequency, c.rate);
    EXPECT_EQ(info->channels, c.channels);
    EXPECT_NEAR(info->length, c.seconds, 1e-3);
  }
  std::string err;
  EXPECT_FALSE(ReadWavInfo("/nonexistent.wav", err));
  // The temporary stream closes at the end of this statement, so the text is on disk before it is
  // read.
  std::ofstream(audio_test::TempDir() / "junk.wav") << "not audio at all";
  EXPECT_FALSE(ReadWavInfo((audio_test::TempDir() / "junk.wav").string(), err));
}

}  // namespace
