#pragma once
// The song and audiobook lists: a tap opens the audio page with its track rows beside the
// list; a row downloads its track into the page's queue and plays it.
#include <string>

#include "app/media_library/audio_content_controller.h"
#include "app/media_library/content.h"
#include "app/media_library/sng_audio_content_prefab_controller.h"
#include "core/media_store/sng_store_models.h"

namespace app::media_library {

class AudioContent : public Content {
  KL_RECORD(AudioContent, Content)

 public:
  engine::Ref<engine::GameObject> CurrentAudioPrefab;
  engine::Ref<sngAudioContentPrefabController> AudioContentPrefab;
  static constexpr const char* Substring = "<br />";
  static constexpr const char* NewSubstring = " ";
  core::media_store::AudioFileView audioFileView;
  engine::Ref<AudioContentController> controller;
  engine::Ref<sngAudioContentPrefabController> firstAudioContent;

  // Plays the first track of the page shown last.
  void LoadFirstAudio();

  static void Reflect(engine::Reflector<AudioContent>& r);

 protected:
  template <class TView>
  engine::Task<void> OpenPage(const core::media_store::StoredModel<TView>& model, std::string id);
  template <class TView>
  void PlayTrack(const core::media_store::StoredModel<TView>& model, const std::string& id, const std::string& parentid);
};

class Songs : public AudioContent {
  KL_RECORD(Songs, AudioContent)

 public:
  engine::Task<int> PreLoad() override;
  engine::Task<bool> LoadFirstGate(int page) override;
  engine::Task<void> LoadSecondGate(std::string id) override;
  engine::Task<void> LoadThirdGate(std::string id, std::string parentid) override;
  core::media_store::SngKind kind() const override { return core::media_store::SngKind::Song; }
  static void Reflect(engine::Reflector<Songs>&) {}
};

class AudioBooks : public AudioContent {
  KL_RECORD(AudioBooks, AudioContent)

 public:
  engine::Task<int> PreLoad() override;
  engine::Task<bool> LoadFirstGate(int page) override;
  engine::Task<void> LoadSecondGate(std::string id) override;
  engine::Task<void> LoadThirdGate(std::string id, std::string parentid) override;
  core::media_store::SngKind kind() const override { return core::media_store::SngKind::AudioBook; }
  static void Reflect(engine::Reflector<AudioBooks>&) {}
};

// Every "<br />" of an audio description as one blank.
std::string PlainDescription(std::string text);

}  // namespace app::media_library
