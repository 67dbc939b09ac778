#pragma once
// One track row of the audio page: the download button until the track is asked for, then the
// play button; a download that failed shows the download button again with a line saying so, and
// a press fetches it again.
#include <string>

#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"

namespace app::media_library {

class sngAudioContentPrefabController : public engine::Behaviour {
  KL_COMPONENT(sngAudioContentPrefabController, engine::Behaviour)

 public:
  engine::Ref<engine::Text> Name;
  std::string Id;
  engine::Ref<engine::GameObject> playButton;
  engine::Ref<engine::GameObject> downloadButton;
  engine::Ref<engine::GameObject> failedMark;  // "could not download": shown after a failed fetch
  std::string ParentId;

  void Awake() override;
  void SetContent(const std::string& id, const std::string& name, const std::string& parentId);
  void ActivatePlayButton();
  void ShowDownloadFailed();
  bool downloadFailed() const { return failedMark && failedMark->activeSelf(); }
  void LoadContent();

  static void Reflect(engine::Reflector<sngAudioContentPrefabController>& r);
};

}  // namespace app::media_library
