// Decoded pictures and sounds read from files are held while a loaded scene uses them: a picture
// two scenes draw stays while one of them remains and goes (pixels and texture) with the last,
// a sound goes with the last scene playing it, and what went decodes again, the same, when a
// scene needs it again. A picture that cannot be decoded, then or later, is logged and left out.
// A drawn picture's pixels live in its texture only, unless code changed them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/audio/audio_system.h"
#include "engine/audio/headless_audio_backend.h"
#include "engine/content/asset_use.h"
#include "engine/content/assets.h"
#include "engine/content/resources.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/desktop/desktop_host.h"
#include "engine/host/headless_host.h"
#include "engine/image/image_codec.h"
#include "engine/render/texture_revisions.h"
#include "engine/scene/scene_manager.h"
#include "tests/engine/desktop/open_desktop.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr int kW = 160, kH = 90;

void Write(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

std::string Camera() {
  return R"({"name": "Main Camera", "tag": "MainCamera", "transform": {"localPosition": [0, 0, -10]},
             "components": [{"$type": "Camera", "orthographic": true, "orthographicSize": 5,
                             "backgroundColor": [0, 0, 0, 1]}]})";
}
// An 8-pixel picture four units wide.
std::string SpriteAt(const std::string& sprite, float x) {
  return R"({"name": ")" + sprite + R"(", "transform": {"localPosition": [)" + std::to_string(x) +
         R"(, 0, 0], "localScale": [50, 50, 1]}, "components": [{"$type": "SpriteRenderer", "sprite": ")" + sprite + R"("}]})";
}
std::string Scene(const std::string& objects) { return R"({"objects": [)" + Camera() + objects + "]}"; }

// Records what the audio service asks the backend to decode and to free.
class RecordingAudio : public HeadlessAudioBackend {
 public:
  bool Load(AudioClip& clip, std::string& error) override {
    ++loads;
    return HeadlessAudioBackend::Load(clip, error);
  }
  void Unload(AudioClip&) override { ++unloads; }
  static inline int loads = 0, unloads = 0;
};

class DecodedAssets : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("kl_decoded_assets_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    const fs::path res = dir_ / "Resources";
    fs::create_directories(res);
    ASSERT_EQ(WritePngFile(Bitmap(8, 8, Rgba{230, 40, 40, 255}), (res / "Shared.png").string()), "");
    ASSERT_EQ(WritePngFile(Bitmap(8, 8, Rgba{40, 200, 60, 255}), (res / "OnlyA.png").string()), "");
    ASSERT_EQ(WritePngFile(Bitmap(8, 8, Rgba{40, 60, 220, 255}), (res / "Fleeting.png").string()), "");
    // A PNG whose header reads but whose pixels do not.
    std::ifstream in(res / "Shared.png", std::ios::binary);
    std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Write(res / "Corrupt.png", png.substr(0, 33) + std::string(64, '\x5a'));
    // Half a second of 8 kHz mono silence.
    std::string wav = "RIFF" + std::string("\x24\x1f\x00\x00", 4) + "WAVEfmt " + std::string("\x10\x00\x00\x00\x01\x00\x01\x00", 8) +
                      std::string("\x40\x1f\x00\x00\x80\x3e\x00\x00\x02\x00\x10\x00", 12) + "data" +
                      std::string("\x00\x1f\x00\x00", 4) + std::string(8000, '\0');
    Write(res / "Beep.wav", wav);
    Write(dir_ / "Scenes/A.scene.json", Scene("," + SpriteAt("Shared", -4) + "," + SpriteAt("OnlyA", 4)));
    Write(dir_ / "Scenes/B.scene.json", Scene("," + SpriteAt("Shared", -4)));
    Write(dir_ / "Scenes/Empty.scene.json", Scene(""));
    Write(dir_ / "Scenes/Broken.scene.json",
          Scene("," + SpriteAt("Shared", -4) + "," + SpriteAt("Corrupt", 0) + "," + SpriteAt("Fleeting", 4)));
    Write(dir_ / "Scenes/Sound.scene.json",
          Scene(R"(, {"name": "Speaker", "components": [{"$type": "AudioSource", "clip": "Beep", "playOnAwake": true}]})"));
    Write(dir_ / "build.json",
          R"({"scenes": ["Scenes/A.scene.json", "Scenes/B.scene.json", "Scenes/Empty.scene.json",
                         "Scenes/Broken.scene.json", "Scenes/Sound.scene.json"]})");
    host_ = std::make_unique<HeadlessHost>(dir_.string());
    ASSERT_TRUE(test::OpenHiddenDesktop(desktop_, kW, kH));
  }
  void TearDown() override {
    desktop_.Close();
    host_.reset();
    AudioSystem::Reset();
    fs::remove_all(dir_);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) desktop_.RunFrame(1.0 / 60);
  }
  // Opens a scene and lets what the scene before it alone used go.
  void Open(const std::string& scene, LoadSceneMode mode = LoadSceneMode::Single) {
    ASSERT_TRUE(SceneManager::LoadScene(scene, mode));
    Frames(AssetUse::kGraceFrames + 3);
  }
  static Texture2D* Picture(const std::string& path) {
    Sprite* s = Resources::Load<Sprite>(path);
    return s ? s->texture.get() : nullptr;
  }
  // Held for a scene (its texture, and pixels where they are kept), or waiting out its grace.
  static bool Held(const std::string& path) {
    Texture2D* t = Picture(path);
    return t && (AssetUse::Users(t) > 0 || AssetUse::Pending(t));
  }
  Rgba At(int x, int y) const { return desktop_.ReadPixels().At(x, y); }

  fs::path dir_;
  std::unique_ptr<HeadlessHost> host_;
  DesktopHost desktop_;
};

TEST_F(DecodedAssets, APictureTwoScenesUseStaysWhileOneRemainsAndGoesWithTheLast) {
  Open("A");
  ASSERT_TRUE(Held("Shared"));
  ASSERT_TRUE(Held("OnlyA"));
  EXPECT_EQ(AssetUse::Users(Picture("Shared")), 1u);

  Open("B", LoadSceneMode::Additive);
  ASSERT_TRUE(SceneManager::UnloadSceneAsync(SceneManager::GetSceneByName("A")));
  Frames(AssetUse::kGraceFrames + 3);
  EXPECT_TRUE(Held("Shared")) << "B still draws it";
  EXPECT_FALSE(Held("OnlyA")) << "only A drew it";
  EXPECT_EQ(At(kW / 4, kH / 2), (Rgba{230, 40, 40, 255}));
  EXPECT_EQ(At(3 * kW / 4, kH / 2), (Rgba{0, 0, 0, 255}));

  Open("Empty");
  EXPECT_FALSE(Held("Shared")) << "the last scene using it has gone";
  EXPECT_EQ(At(kW / 4, kH / 2), (Rgba{0, 0, 0, 255}));
}

TEST_F(DecodedAssets, ThePicturesOfASceneOpenedOverAnotherGoWithItAndTheOtherKeepsItsOwn) {
  Open("B");
  Open("A", LoadSceneMode::Additive);  // a lesson over its launcher
  ASSERT_TRUE(Held("OnlyA"));
  ASSERT_TRUE(SceneManager::UnloadSceneAsync(SceneManager::GetSceneByName("A")));
  Frames(AssetUse::kGraceFrames + 3);
  EXPECT_FALSE(Held("OnlyA")) << "it went with the scene drawing it";
  EXPECT_TRUE(Held("Shared")) << "B still draws it";
  EXPECT_EQ(At(kW / 4, kH / 2), (Rgba{230, 40, 40, 255}));
}

TEST_F(DecodedAssets, ASceneOpenedAgainDecodesItsPicturesAgainAndDrawsTheSame) {
  Open("A");
  const Bitmap first = desktop_.ReadPixels();
  EXPECT_EQ(first.At(kW / 4, kH / 2), (Rgba{230, 40, 40, 255}));
  EXPECT_EQ(first.At(3 * kW / 4, kH / 2), (Rgba{40, 200, 60, 255}));
  Open("Empty");
  ASSERT_FALSE(Held("Shared"));
  ASSERT_FALSE(Held("OnlyA"));
  Open("A");
  EXPECT_TRUE(Held("Shared"));
  EXPECT_TRUE(Held("OnlyA"));
  EXPECT_TRUE(desktop_.ReadPixels() == first);
}

TEST_F(DecodedAssets, APictureThatCannotBeDecodedNowOrWhenItsSceneOpensAgainIsLoggedAndLeftOut) {
  LogCapture log;
  Open("Broken");
  EXPECT_TRUE(log.ContainsSubstring("Texture Corrupt")) << ::testing::PrintToString(log.Texts());
  EXPECT_EQ(At(kW / 4, kH / 2), (Rgba{230, 40, 40, 255})) << "the rest still draws";
  EXPECT_EQ(At(kW / 2, kH / 2), (Rgba{0, 0, 0, 255}));
  EXPECT_EQ(At(3 * kW / 4, kH / 2), (Rgba{40, 60, 220, 255}));
  Open("Empty");
  ASSERT_FALSE(Held("Fleeting"));
  // Its file goes while nothing uses it: the next decode finds nothing to read.
  fs::remove(dir_ / "Resources/Fleeting.png");
  log.Clear();
  Open("Broken");
  EXPECT_TRUE(log.ContainsSubstring("Fleeting.png")) << ::testing::PrintToString(log.Texts());
  EXPECT_TRUE(log.ContainsSubstring("Texture Corrupt")) << ::testing::PrintToString(log.Texts());
  EXPECT_EQ(At(kW / 4, kH / 2), (Rgba{230, 40, 40, 255}));
  EXPECT_EQ(At(kW / 2, kH / 2), (Rgba{0, 0, 0, 255}));
  EXPECT_EQ(At(3 * kW / 4, kH / 2), (Rgba{0, 0, 0, 255}));
}

TEST_F(DecodedAssets, ADrawnPictureKeepsItsPixelsInItsTextureOnlyAndDrawsTheSameInANewWindowOrChanged) {
  Open("A");
  Texture2D* shared = Picture("Shared");
  Texture2D* onlyA = Picture("OnlyA");
  ASSERT_TRUE(shared && onlyA);
  EXPECT_TRUE(shared->pixels.empty()) << "its texture holds them";
  EXPECT_TRUE(onlyA->pixels.empty());
  EXPECT_EQ(At(kW / 4, kH / 2), (Rgba{230, 40, 40, 255}));
  // Code that reads the pixels decodes them again from the file.
  ASSERT_TRUE(shared->Decode());
  ASSERT_EQ(shared->pixels.size(), size_t(8 * 8 * 4));
  EXPECT_EQ(shared->pixels[0], 230);

  // Pixels changed by code are drawn and kept: nothing could decode them again.
  for (size_t i = 0; i < shared->pixels.size(); i += 4) {
    shared->pixels[i] = 250;
    shared->pixels[i + 1] = 200;
  }
  TextureRevisions::Bump(*shared);
  Frames(2);
  EXPECT_EQ(At(kW / 4, kH / 2), (Rgba{250, 200, 40, 255}));
  EXPECT_FALSE(shared->pixels.empty());

  // A new window (a new GL context) uploads both again: the changed pixels and the file's.
  desktop_.Close();
  ASSERT_TRUE(test::OpenHiddenDesktop(desktop_, kW, kH));
  Frames(2);
  EXPECT_EQ(At(kW / 4, kH / 2), (Rgba{250, 200, 40, 255}));
  EXPECT_EQ(At(3 * kW / 4, kH / 2), (Rgba{40, 200, 60, 255}));
  EXPECT_TRUE(onlyA->pixels.empty());
  TextureRevisions::Forget(shared->GetInstanceID());
}

TEST_F(DecodedAssets, ASoundGoesWithTheLastScenePlayingItAndDecodesAgainWhenPlayedAgain) {
  AudioSystem::SetBackend(std::make_unique<RecordingAudio>());
  RecordingAudio::loads = RecordingAudio::unloads = 0;
  Open("Sound");
  EXPECT_EQ(RecordingAudio::loads, 1);
  Open("Sound");  // the new copy plays it before the old one's grace is out
  EXPECT_EQ(RecordingAudio::unloads, 0);
  Open("Empty");
  EXPECT_EQ(RecordingAudio::unloads, 1);
  Open("Sound");
  EXPECT_EQ(RecordingAudio::loads, 2);
}

}  // namespace
