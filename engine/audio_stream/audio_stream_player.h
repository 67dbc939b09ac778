#pragma once
// An audio player with a download queue: tracks named by address are downloaded one after
// another into the app's cache folder, checked to be whole, playable sound, and then played
// through the object's AudioSource. A download that fails, is cut short or is no sound is
// reported, leaves nothing in the cache and never plays.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/async/cancellation.h"
#include "engine/audio/audio_source.h"
#include "engine/content/assets.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/event.h"

namespace engine {

enum class AudioType { MPEG = 0, WAV = 1, OGGVORBIS = 2 };

class AudioStreamPlayer : public Behaviour {
  KL_COMPONENT(AudioStreamPlayer, Behaviour)

 public:
  struct Entry {
    std::string address;
    std::string displayName;
    AudioType type = AudioType::MPEG;
    Ref<AudioClip> clip;  // once downloaded and checked
    bool failed = false;
  };

  float volume = 1;
  Event<std::string, std::string> downloadFailed;  // address, reason

  // The cache folder: <app data>/cache/audio.
  static std::filesystem::path CacheFolder();

  const std::vector<Entry>& entries() const { return entries_; }
  // The entry of that address, or null.
  const Entry* Find(const std::string& address) const;
  // Queues a download; when it is done the track is loaded and played. An address already
  // queued is not downloaded twice.
  void Queue(const std::string& address, const std::string& displayName, AudioType type);
  // Puts a clip on the player without starting it.
  void LoadClip(const Ref<AudioClip>& clip);
  void Play();
  void Pause();
  void Stop();
  void SetVolume(float v);
  bool isPlaying() const;
  Ref<AudioClip> currentClip() const;
  // At least one track has been downloaded and loaded.
  bool HasLoadedClip() const;

  static void Reflect(Reflector<AudioStreamPlayer>& r);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  AudioSource* Source();
  void StartNext();
  Task<void> Download(size_t index);

  std::vector<Entry> entries_;
  bool downloading_ = false;
};

}  // namespace engine
