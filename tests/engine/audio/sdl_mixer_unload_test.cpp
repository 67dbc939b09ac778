// Freeing a clip's decoded samples on SDL_mixer (the dummy driver in tests) stops whatever still
// plays them, a start past the beginning (a view into the samples) included, and the clip decodes
// again on its next load.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/audio/sdl_mixer_backend.h"
#include "engine/content/assets.h"
#include "wav_file.h"

using namespace engine;

namespace {

TEST(SdlMixerUnload, StopsEveryVoiceOfTheClipAndTheClipLoadsAgain) {
  SdlMixerBackend mixer;
  auto clip = std::make_unique<AudioClip>();
  clip->setName("unload");
  clip->file = audio_test::WriteSilentWav("unload.wav", 2.0);
  std::string error;
  ASSERT_TRUE(mixer.Load(*clip, error)) << error;
  if (!mixer.deviceOpen()) GTEST_SKIP() << "no audio device, not even the dummy one";
  const AudioBackend::Voice whole = mixer.Start(*clip, 0, true, 1);
  const AudioBackend::Voice part = mixer.Start(*clip, 1.0, true, 1);
  EXPECT_NE(whole, 0u);
  EXPECT_NE(part, 0u);
  mixer.Unload(*clip);
  // Both voices are gone: asking them to change touches nothing freed.
  mixer.SetVolume(whole, 0.5f);
  mixer.SetPaused(part, true);
  mixer.Stop(part);
  mixer.Stop(whole);
  EXPECT_EQ(mixer.Start(*clip, 0, false, 1), 0u) << "nothing decoded to play";
  ASSERT_TRUE(mixer.Load(*clip, error)) << error;
  EXPECT_NE(mixer.Start(*clip, 0.5, false, 1), 0u);
  mixer.Unload(*clip);
  mixer.Unload(*clip);  // twice is nothing
}

}  // namespace
