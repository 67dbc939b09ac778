#pragma once
// The film and serial lists: a tap opens the detail page over the list, a play control opens
// the full-screen player on the film or episode.
#include <string>

#include "app/media_library/content.h"
#include "core/media_store/sng_store_models.h"

namespace app::media_library {

class VideoContent : public Content {
  KL_RECORD(VideoContent, Content)

 public:
  engine::Ref<engine::GameObject> PreviewVideoPrefab;
  engine::Ref<engine::GameObject> VideoPlayerPrefab;
  engine::Ref<engine::GameObject> PreviewVideo;
  engine::Ref<engine::GameObject> VideoPlayer;

  // Creates the player under the loader without an address (kept for templates that call it).
  void LoadVideoPlayer(const std::string& url);

  static void Reflect(engine::Reflector<VideoContent>& r);

 protected:
  // The detail page, created over the list, handed to the back button and shown.
  engine::GameObject* OpenPreview();
  // The player on `videoFile`, over the launcher; nothing for an address that is no web address.
  void OpenPlayer(const std::string& videoFile);
};

class Films : public VideoContent {
  KL_RECORD(Films, VideoContent)

 public:
  engine::Task<int> PreLoad() override;
  engine::Task<bool> LoadFirstGate(int page) override;
  engine::Task<void> LoadSecondGate(std::string id) override;
  engine::Task<void> LoadThirdGate(std::string id, std::string parentid) override;
  core::media_store::SngKind kind() const override { return core::media_store::SngKind::Film; }
  static void Reflect(engine::Reflector<Films>&) {}
};

class Serials : public VideoContent {
  KL_RECORD(Serials, VideoContent)

 public:
  engine::Task<int> PreLoad() override;
  engine::Task<bool> LoadFirstGate(int page) override;
  engine::Task<void> LoadSecondGate(std::string id) override;
  engine::Task<void> LoadThirdGate(std::string id, std::string parentid) override;
  core::media_store::SngKind kind() const override { return core::media_store::SngKind::Serial; }
  static void Reflect(engine::Reflector<Serials>&) {}
};

// Media addresses come from the backend: only web addresses are handed to the players.
bool IsWebAddress(const std::string& url);

}  // namespace app::media_library
