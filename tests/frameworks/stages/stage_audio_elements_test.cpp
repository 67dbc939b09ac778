// Stage audio toggles and the framed picture's fitting.
#include <gtest/gtest.h>

#include <memory>

#include "core/localization/localized_audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/host/headless_host.h"
#include "engine/render/sprite_renderer.h"
#include "frameworks/stages/mini_game_controller.h"
#include "frameworks/stages/stage_audio.h"
#include "frameworks/stages/stage_elements.h"

using namespace frameworks::stages;

namespace {

// Checks how a picture is fitted into its frame and how the stage's audio controller handles the
// music and the intro voice. Sprites and clips are made in memory, so no content is loaded.
// MakeSprite takes its size in world units: 2 becomes 200 pixels at 100 pixels per unit. The audio
// tests get a small lesson from Build and then let the host run.
std::unique_ptr<engine::Sprite> MakeSprite(float w, float h) {
  auto s = std::make_unique<engine::Sprite>();
  s->rect = engine::Rect(0, 0, w * 100, h * 100);
  s->pixelsPerUnit = 100;
  return s;
}

TEST(StageElements, FramedPictureFitsInsideItsFrameWithItsAspectKept) {
  engine::HeadlessHost host;
  auto frameSprite = MakeSprite(2, 2);
  auto wide = MakeSprite(4, 2);  // twice as wide as the frame, as tall
  engine::GameObject* frame = engine::GameObject::Create("Frame");
  frame->AddComponent<engine::SpriteRenderer>()->sprite = frameSprite.get();
  auto* element = frame->AddComponent<FramedImageElement>();
  engine::GameObject* picture = engine::GameObject::Create("Picture");
  picture->SetParent(frame);
  picture->AddComponent<engine::SpriteRenderer>();
  // The picture was added after the element, so it has to be a child of the frame by the time the
  // sprite is set.
  element->SetSprite(wide.get());
  // The smaller of the two ratios wins: 2/4 = 0.5 across and 2/2 = 1 down, so the 4 by 2 picture
  // is shown at 2 by 1. The same factor goes to all axes.
  EXPECT_NEAR(picture->transform()->localScale().x, 0.5f, 1e-5);
  EXPECT_NEAR(picture->transform()->localScale().y, 0.5f, 1e-5);
  EXPECT_NEAR(picture->transform()->localScale().z, 0.5f, 1e-5);
}

class StageAudioTest : public ::testing::Test {
 protected:
  // A controller root with an intro (its clip optional) and an audio controller below it.
  MiniGameAudioController* Build(bool introClip) {
    clip = std::make_unique<engine::AudioClip>();
    // Ten seconds is longer than the tests run, so the music cannot reach its end while its
    // position is compared.
    clip->length = 10;
    voice = std::make_unique<core::localization::LocalizedAudio>();
    // The same clip for all three languages makes the result independent of the current language.
    voice->ru = voice->uz = voice->en = clip.get();
    engine::GameObject* root = engine::GameObject::Create("Lesson");
    // The root stays inactive while it is put together, so its components wake only at
    // SetActive(true), when the references and children are in place.
    root->SetActive(false);
    root->AddComponent<MiniGameController>();
    engine::GameObject* intro = engine::GameObject::Create("Intro");
    intro->SetParent(root);
    intro->SetActive(false);
    auto* i = intro->AddComponent<MiniGameIntro>();
    if (introClip) i->localizedIntroAudio = voice.get();
    engine::GameObject::Create("Stages")->SetParent(root);
    engine::GameObject* audio = engine::GameObject::Create("Audio");
    audio->SetParent(root);
    auto* controller = audio->AddComponent<MiniGameAudioController>();
    controller->backgroundAudioSource = audio->AddComponent<engine::AudioSource>();
    controller->introAudioSource = engine::GameObject::Create("Voice")->AddComponent<engine::AudioSource>();
    controller->audioClips.push_back(clip.get());
    // The controller is given no pointer to this button and has to find it below its own object,
    // so the name and the parent both matter.
    button = engine::GameObject::Create("Intro Audio Button");
    button->SetParent(audio);
    root->SetActive(true);
    return controller;
  }
  engine::HeadlessHost host;
  std::unique_ptr<engine::AudioClip> clip;
  std::unique_ptr<core::localization::LocalizedAudio> voice;
  engine::GameObject* button = nullptr;
};

TEST_F(StageAudioTest, PausingTheMusicKeepsItsPlace) {
  MiniGameAudioController* c = Build(true);
  host.Step(1);
  engine::AudioSource* music = c->backgroundAudioSource.get();
  ASSERT_TRUE(music->isPlaying());
  EXPECT_TRUE(music->loop);
  host.StepSeconds(1);
  c->ToggleBackgroundAudio();
  // Read after the pause and compared exactly a second later: any progress while paused would
  // show.
  const double at = music->time();
  host.StepSeconds(1);
  EXPECT_FALSE(music->isPlaying());
  EXPECT_DOUBLE_EQ(music->time(), at);
  c->ToggleBackgroundAudio();
  EXPECT_TRUE(music->isPlaying());
  EXPECT_TRUE(button->activeSelf());
  EXPECT_EQ(c->introAudioSource->clip.get(), clip.get());
}

TEST_F(StageAudioTest, MissingIntroClipHidesTheIntroAudioButton) {
  // The intro itself is still there; only its localizedIntroAudio stays unset.
  Build(false);
  host.Step(1);
  EXPECT_FALSE(button->activeSelf());
}

}  // namespace
