#pragma once
// A video on an object. Preparing takes one frame; playback advances on the engine's unscaled
// clock, the same with or without pictures. A file's length and rate come from the file itself
// (or from a registered test entry or a JSON sidecar); its pictures and sound are decoded only
// where the host asks for them (the desktop), into `targetImage` and the audio backend.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/assets.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/ui/image.h"

namespace engine {

class MediaDecoder;

class VideoPlayer : public Behaviour {
  KL_COMPONENT(VideoPlayer, Behaviour)

 public:
  std::string url;
  bool playOnAwake = true;
  bool isLooping = false;
  bool sendFrameReadyEvents = false;
  Ref<Image> targetImage;  // shows the pictures when they are decoded

  Event<VideoPlayer*> prepareCompleted;
  Event<VideoPlayer*, int64_t> frameReady;  // the frame now shown (after a seek too)
  Event<VideoPlayer*> loopPointReached;     // the last frame has been shown
  Event<VideoPlayer*, std::string> errorReceived;

  VideoPlayer();
  ~VideoPlayer() override;

  void Prepare();  // done on the next frame
  void Play();     // prepares first when needed
  void Pause();
  void Stop();     // back to the start, unprepared

  bool isPrepared() const { return prepared_; }
  bool isPlaying() const { return playing_; }
  int64_t frame() const { return frame_; }  // -1 before the first frame
  void setFrame(int64_t f);                 // a seek
  uint64_t frameCount() const { return static_cast<uint64_t>(mediaFrames_); }
  double frameRate() const { return frameRate_; }
  double time() const { return time_; }
  void setTime(double seconds);
  double length() const { return frameRate_ > 0 ? double(mediaFrames_) / frameRate_ : 0; }

  // Media for tests: the URL then prepares with these numbers.
  static void RegisterTestMedia(const std::string& url, int64_t frames, double fps);
  static void ClearTestMedia();

  // Real pictures and sound for every player prepared from now on (the desktop host turns it on).
  static void SetDecodePictures(bool on);
  static bool decodePictures();
  // The picture texture while pictures are decoded; null otherwise.
  const Ref<Texture2D>& texture() const { return texture_; }
  bool hasSound() const { return static_cast<bool>(sound_); }

  static void Reflect(Reflector<VideoPlayer>& r);

  void OnEnable() override;
  void OnDisable() override;

  void Advance(double dt);  // once per frame, by the video service

 private:
  void FinishPrepare();
  void ShowFrame(int64_t f);
  void OpenPictures(std::unique_ptr<MediaDecoder> decoder);
  bool DrawFrame(int64_t f);
  void AdvanceClock(double dt);
  void SyncSound();
  void StopSound();
  void ReleaseMedia();

  std::unique_ptr<MediaDecoder> decoder_;
  std::vector<uint8_t> scratch_;
  Ref<Texture2D> texture_;
  Ref<Sprite> sprite_;
  Ref<AudioClip> sound_;
  std::string soundFile_;
  uint64_t voice_ = 0;
  double voiceStartedAt_ = -1;

  bool preparing_ = false;
  bool prepared_ = false;
  bool playing_ = false;
  bool playRequested_ = false;
  bool seekPending_ = false;
  int64_t mediaFrames_ = 0;
  double frameRate_ = 0;
  double time_ = 0;
  int64_t frame_ = -1;
  // A picture the file cannot give (a cut download): reported once, after the frame's work.
  bool pictureFailed_ = false;
  bool pictureErrorPending_ = false;
  int64_t failedFrame_ = -1;
};

}  // namespace engine
