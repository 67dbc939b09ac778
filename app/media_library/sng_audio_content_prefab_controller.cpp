/*
 * Switches a track row between its states by showing and hiding three objects. The row itself
 * downloads nothing: other code calls ActivatePlayButton or ShowDownloadFailed, and LoadContent
 * hands the row's ids to the current list.
 */
#include "app/media_library/sng_audio_content_prefab_controller.h"

#include "app/media_library/video_content_controller.h"

namespace app::media_library {

KL_REGISTER(sngAudioContentPrefabController)

namespace {
void SetShown(const engine::Ref<engine::GameObject>& g, bool shown) {
  // An object not set in the template is skipped.
  if (engine::GameObject* o = g.get()) o->SetActive(shown);
}
}  // namespace

// Puts the row in its starting state, whatever the template had switched on.
void sngAudioContentPrefabController::Awake() {
  SetShown(playButton, false);
  SetShown(downloadButton, true);
  SetShown(failedMark, false);
}

void sngAudioContentPrefabController::SetContent(const std::string& id, const std::string& name,
                                                 const std::string& parentId) {
  ParentId = parentId;
  Id = id;
  SetLabel(Name, name);
}

void sngAudioContentPrefabController::ActivatePlayButton() {
  SetShown(playButton, true);
  SetShown(downloadButton, false);
  SetShown(failedMark, false);
}

// The failed mark is also the row's memory of the failure, since downloadFailed() reads whether it
// is active.
void sngAudioContentPrefabController::ShowDownloadFailed() {
  SetShown(playButton, false);
  SetShown(downloadButton, true);
  SetShown(failedMark, true);
}

// The track's id goes first, its parent's second.
void sngAudioContentPrefabController::LoadContent() { PlayOnCurrentList(Id, ParentId); }

void sngAudioContentPrefabController::Reflect(engine::Reflector<sngAudioContentPrefabController>& r) {
  r.Field("Name", &sngAudioContentPrefabController::Name)
      .Field("playButton", &sngAudioContentPrefabController::playButton)
      .Field("downloadButton", &sngAudioContentPrefabController::downloadButton)
      .Field("failedMark", &sngAudioContentPrefabController::failedMark);
  r.Method("LoadContent", &sngAudioContentPrefabController::LoadContent);
}

}  // namespace app::media_library
