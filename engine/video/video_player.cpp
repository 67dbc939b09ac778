/*
 * Plays videos on the engine's frame clock. The constructor enters each player in a shared list,
 * and a begin-frame hook calls Advance on the live ones. Play on an unprepared player only leaves
 * a request; the next Advance runs FinishPrepare, which learns length and rate and may open
 * pictures and sound, and later calls move time_, choose the frame and fire events. ReleaseMedia
 * undoes all of that for Stop and the destructor. Listeners may destroy the player, so the clock
 * code checks a Ref before it touches members after an event.
 */
#include "engine/video/video_player.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <unordered_set>
#include <vector>

#include "engine/content/serialize.h"
#include "engine/core/frame_hooks.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/time/time.h"
#include "engine/audio/audio_system.h"
#include "engine/content/resources.h"
#include "engine/media/media_decoder.h"
#include "engine/render/texture_revisions.h"
#include "engine/video/video_media.h"

namespace engine {

namespace {

// The vector gives the order of advance and the set a quick membership test. A player is in both
// from its constructor to its destructor, so disabled players are ticked too, though Stop has left
// them with nothing to do.
struct State {
  std::vector<VideoPlayer*> players;  // handle-guard: players register on enable and leave on disable
  std::unordered_set<VideoPlayer*> live;  // handle-guard: players register on enable and leave on disable
  bool hooked = false;
};

bool& DecodeFlag() {
  static bool on = false;
  return on;
}

constexpr int kSoundRate = 44100;

State& S() {
  static State* s = new State();  // never destroyed: players may outlive static destructors
  return *s;
}

void Tick() {
  // Preparation and pending seeks wait as well while the runtime is paused.
  if (Runtime::paused()) return;
  auto& s = S();
  // Listeners can create or destroy players during the loop, which would invalidate iterators into
  // s.players. The live check skips a player destroyed earlier in the same tick; a new one waits
  // for the next tick.
  std::vector<VideoPlayer*> snapshot = s.players;
  double dt = Time::unscaledDeltaTime();
  for (VideoPlayer* p : snapshot)
    if (s.live.count(p)) p->Advance(dt);
}

// Invokes a copy: a listener may destroy the player, and with it the event being invoked.
template <class E, class... A>
void Fire(const E& e, A... args) {
  E copy = e;
  copy.Invoke(args...);
}

}  // namespace

VideoPlayer::VideoPlayer() {
  auto& s = S();
  // The first player installs the one hook that serves all later players.
  if (!s.hooked) {
    s.hooked = true;
    FrameHooks::Add(FramePhase::BeginFrame, [] { Tick(); });
  }
  s.players.push_back(this);
  s.live.insert(this);
}

VideoPlayer::~VideoPlayer() {
  ReleaseMedia();
  auto& s = S();
  s.live.erase(this);
  std::erase(s.players, this);
}

void VideoPlayer::Reflect(Reflector<VideoPlayer>& r) {
  r.Field("url", &VideoPlayer::url);
  r.Field("playOnAwake", &VideoPlayer::playOnAwake);
  r.Field("isLooping", &VideoPlayer::isLooping);
  r.Field("sendFrameReadyEvents", &VideoPlayer::sendFrameReadyEvents);
  r.Field("targetImage", &VideoPlayer::targetImage);
  r.Field("prepareCompleted", &VideoPlayer::prepareCompleted);
  r.Field("frameReady", &VideoPlayer::frameReady);
  r.Field("loopPointReached", &VideoPlayer::loopPointReached);
  r.Field("errorReceived", &VideoPlayer::errorReceived);
}

void VideoPlayer::RegisterTestMedia(const std::string& u, int64_t frames, double fps) {
  VideoMediaSource::Register(u, frames, fps);
}

void VideoPlayer::ClearTestMedia() { VideoMediaSource::Clear(); }

void VideoPlayer::SetDecodePictures(bool on) { DecodeFlag() = on; }
bool VideoPlayer::decodePictures() { return DecodeFlag(); }

// Only raises a flag. The work happens in the next Advance, so the caller can still add listeners
// after this returns.
void VideoPlayer::Prepare() {
  if (prepared_ || preparing_) return;
  preparing_ = true;
}

void VideoPlayer::Play() {
  if (!prepared_) {
    playRequested_ = true;
    Prepare();
    return;
  }
  // AdvanceClock leaves time_ exactly at length() when a film ends, which this test recognises.
  // Resetting frame_ to -1 makes frame 0 count as new in ShowFrame.
  if (!playing_ && !isLooping && time_ >= length()) {  // finished: play again from the start
    time_ = 0;
    frame_ = -1;
  }
  playing_ = true;
}

// Also drops a waiting play request, so a player paused while preparing becomes prepared but does
// not start. time_ is kept, and SyncSound later restarts the sound from it.
void VideoPlayer::Pause() {
  playRequested_ = false;
  playing_ = false;
  StopSound();
}

void VideoPlayer::Stop() {
  ReleaseMedia();
  preparing_ = prepared_ = playing_ = playRequested_ = seekPending_ = false;
  time_ = 0;
  frame_ = -1;
}

void VideoPlayer::setFrame(int64_t f) {
  if (!prepared_) {
    Log::Warningf("VideoPlayer on '{}': seek before the video is prepared is ignored", name());
    return;
  }
  // For 300 frames the range is 0 to 299. The inner max keeps the upper bound from falling below
  // 0, which std::clamp does not allow.
  f = std::clamp<int64_t>(f, 0, std::max<int64_t>(0, mediaFrames_ - 1));
  time_ = double(f) / frameRate_;
  frame_ = f;
  // The next AdvanceClock draws the picture and fires frameReady, without moving time_ in that
  // call.
  seekPending_ = true;
  StopSound();  // starts again from the new place
}

void VideoPlayer::setTime(double seconds) {
  if (!prepared_) {
    Log::Warningf("VideoPlayer on '{}': seek before the video is prepared is ignored", name());
    return;
  }
  // setFrame snaps time_ to the start of a frame, so the exact time is put back afterwards: 2.55 s
  // at 30 fps gives frame 76, whose start is about 2.533 s.
  setFrame(static_cast<int64_t>(std::floor(std::max(0.0, seconds) * frameRate_)));
  time_ = std::clamp(seconds, 0.0, length());
}

void VideoPlayer::OnEnable() {
  if (playOnAwake && !url.empty()) Play();
}

void VideoPlayer::OnDisable() { Stop(); }

void VideoPlayer::FinishPrepare() {
  preparing_ = false;
  std::string error;
  std::optional<VideoMedia> media;
  std::unique_ptr<MediaDecoder> decoder;
  // A described URL never reaches the decoder, so it plays by the clock alone even when picture
  // decoding is on.
  if (VideoMediaSource::Described(url)) {
    media = VideoMediaSource::Find(url, error);
  } else if (url.empty()) {
    error = "no URL";
  } else if ((decoder = MediaDecoder::Open(url, error))) {
    if (decoder->info().hasVideo)
      media = VideoMedia{decoder->info().frameCount, decoder->info().frameRate};
    else
      error = "no video stream";
  }
  if (!media) {
    // The player stays unprepared with no request left, so a later Prepare or Play tries again
    // from the beginning.
    playRequested_ = false;
    // The decoder's reasons name the address already.
    std::string message = error.rfind("cannot ", 0) == 0 ? error : "cannot open '" + url + "': " + error;
    Log::Errorf("VideoPlayer on '{}': {}", name(), message);
    Fire(errorReceived, this, message);
    return;
  }
  mediaFrames_ = media->frameCount;
  frameRate_ = media->frameRate;
  prepared_ = true;
  time_ = 0;
  frame_ = -1;
  // With decoding off, the decoder served only to read the length and rate, and is closed when
  // this method returns.
  if (decoder && DecodeFlag()) OpenPictures(std::move(decoder));
  if (playRequested_) {
    playRequested_ = false;
    playing_ = true;  // counts from the next frame
  }
  // Must stay last, because a listener may destroy this player.
  Fire(prepareCompleted, this);
}

void VideoPlayer::OpenPictures(std::unique_ptr<MediaDecoder> decoder) {
  decoder_ = std::move(decoder);
  const MediaInfo& info = decoder_->info();
  auto tex = std::make_unique<Texture2D>();
  tex->width = info.width;
  tex->height = info.height;
  tex->setName("video:" + url);
  // Four bytes per pixel: 640x360 takes 921600 bytes. DrawFrame accepts only decoded pictures of
  // exactly this size.
  tex->pixels.assign(size_t(info.width) * size_t(info.height) * 4, 0);
  texture_ = static_cast<Texture2D*>(Resources::Adopt(std::move(tex)));
  sprite_ = Sprite::Create(texture_.get(), Rect{0, 0, float(info.width), float(info.height)}, {0.5f, 0.5f});
  // Drawn before the image receives the sprite, so the blank buffer is not what it first shows.
  // frame_ stays -1, so frame 0 is still reported once playback starts.
  DrawFrame(0);
  if (Image* image = targetImage.get()) image->sprite = sprite_;
  if (!info.hasAudio) return;
  std::vector<int16_t> samples;
  std::string error;
  // The whole soundtrack is decoded in one go. If this or a later sound step fails, the pictures
  // still play.
  if (!decoder_->ReadAllAudio(kSoundRate, samples, error)) {
    Log::Warningf("VideoPlayer on '{}': no sound for '{}': {}", name(), url, error);
    return;
  }
  // The process id and this counter keep the temporary names of several players and processes
  // apart.
  static int serial = 0;
  auto path = std::filesystem::temp_directory_path() /
              ("kl-video-" + std::to_string(::getpid()) + "-" + std::to_string(++serial) + ".wav");
  if (!WriteWav(path.string(), samples, kSoundRate, 2)) {
    Log::Warningf("VideoPlayer on '{}': cannot write the sound to {}", name(), path.string());
    return;
  }
  soundFile_ = path.string();
  auto clip = std::make_unique<AudioClip>();
  clip->file = soundFile_;
  // Samples are interleaved stereo: 88200 values are 44100 pairs, or 1 second.
  clip->length = float(double(samples.size() / 2) / kSoundRate);
  clip->frequency = kSoundRate;
  clip->channels = 2;
  clip->setName("video sound:" + url);
  sound_ = static_cast<AudioClip*>(Resources::Adopt(std::move(clip)));
  if (!AudioSystem::Prepare(*sound_.get())) sound_ = nullptr;
}

// Returns true when there is nothing to draw, and false only when a picture could not be read. A
// failure is just noted here; Advance reports it later, once until ReleaseMedia clears the flags.
bool VideoPlayer::DrawFrame(int64_t f) {
  Texture2D* tex = texture_.get();
  if (!decoder_ || !tex) return true;
  if (!decoder_->ReadFrame(f, scratch_) || scratch_.size() != tex->pixels.size()) {
    // The last good picture stays; the clock runs on, so the film still reaches its end.
    if (!pictureFailed_) {
      pictureFailed_ = pictureErrorPending_ = true;
      failedFrame_ = f;
    }
    return false;
  }
  // Swapping avoids a copy and leaves the old buffer for the next read.
  tex->pixels.swap(scratch_);
  TextureRevisions::Bump(*tex);
  return true;
}

void VideoPlayer::SyncSound() {
  AudioClip* clip = sound_.get();
  if (!clip) return;
  // Starts a voice only when none is held, and none at all when time_ is already past a soundtrack
  // shorter than the film.
  if (playing_ && voice_ == 0 && time_ < clip->length) {
    voice_ = AudioSystem::backend().Start(*clip, time_, false, 1.0f);
    // The non-zero marker stops a failed start from being retried on every frame.
    if (voice_ == 0) voice_ = ~uint64_t(0) >> 1;  // silent: keeps time only, nothing to stop
  } else if (!playing_) {
    StopSound();
  }
}

void VideoPlayer::StopSound() {
  if (voice_ != 0 && voice_ != (~uint64_t(0) >> 1)) AudioSystem::backend().Stop(voice_);
  voice_ = 0;
}

// Can be called repeatedly, as when a disabled player is destroyed. The voice stops before its
// clip and file go.
void VideoPlayer::ReleaseMedia() {
  StopSound();
  decoder_.reset();
  // The image is cleared only if it still shows this player's sprite; one assigned by other code
  // stays.
  if (Image* image = targetImage.get(); image && sprite_ && image->sprite.get() == sprite_.get()) image->sprite = nullptr;
  if (Sprite* s = sprite_.get()) s->MarkDestroyedPublic();
  if (Texture2D* t = texture_.get()) {
    TextureRevisions::Forget(t->GetInstanceID());
    t->MarkDestroyedPublic();
  }
  if (AudioClip* c = sound_.get()) c->MarkDestroyedPublic();
  sprite_ = nullptr;
  texture_ = nullptr;
  sound_ = nullptr;
  pictureFailed_ = pictureErrorPending_ = false;
  failedFrame_ = -1;
  if (!soundFile_.empty()) {
    std::error_code ec;
    // The error_code form does not throw if the file cannot be removed.
    std::filesystem::remove(soundFile_, ec);
    soundFile_.clear();
  }
}

void VideoPlayer::ShowFrame(int64_t f) {
  // At 60 updates a second a 30 fps film lands on each frame about twice; it is drawn and reported
  // once.
  if (f == frame_) return;
  frame_ = f;
  DrawFrame(f);
  if (sendFrameReadyEvents) Fire(frameReady, this, f);
}

void VideoPlayer::Advance(double dt) {
  Ref<VideoPlayer> self(this);  // a listener may destroy the player
  AdvanceClock(dt);
  // self is tested first, since reading the flag of a destroyed player would touch freed memory.
  if (!self || !pictureErrorPending_) return;
  pictureErrorPending_ = false;
  std::string message = "cannot decode picture " + std::to_string(failedFrame_) + " of '" + url + "'";
  Log::Errorf("VideoPlayer on '{}': {}", name(), message);
  Fire(errorReceived, this, message);
}

// Each call does one thing: finish preparing, settle a seek, or move the clock.
void VideoPlayer::AdvanceClock(double dt) {
  Ref<VideoPlayer> self(this);
  if (preparing_) {
    FinishPrepare();
    return;
  }
  if (!prepared_) return;
  if (seekPending_) {  // a seek takes a frame and reports the frame it landed on
    seekPending_ = false;
    DrawFrame(frame_);
    if (sendFrameReadyEvents) Fire(frameReady, this, frame_);
    return;
  }
  SyncSound();
  if (!playing_) return;
  time_ += dt;
  double len = length();
  if (time_ < len) {
    // At 30 fps, 0.05 s gives floor(1.5), so frame 1.
    ShowFrame(static_cast<int64_t>(std::floor(time_ * frameRate_)));
    return;
  }
  // The last frame is shown even when dt jumps past it. With 300 frames at 30 fps, 10.02 s shows
  // frame 299 and a looping player carries on from 0.02 s.
  ShowFrame(mediaFrames_ - 1);
  if (!self) return;
  if (isLooping) {
    time_ = std::fmod(time_, len);
  } else {
    time_ = len;
    playing_ = false;
  }
  Fire(loopPointReached, this);
  if (!self) return;
  // Without this a one-frame loop would match frame_ and not be shown again. playing_ is read anew
  // because the listener may have paused or stopped the player.
  if (isLooping && playing_) frame_ = -1;  // the next frame shown is counted afresh from the start
}

KL_REGISTER(VideoPlayer)

}  // namespace engine

namespace engine {
namespace {
// A fresh engine (a new test host) starts without the previous one's state.
const bool kResetRegistered = (Runtime::AddResetHook([] { VideoPlayer::ClearTestMedia(); }), true);
}  // namespace
}  // namespace engine
