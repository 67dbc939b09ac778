#include "engine/video/video_player.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <vector>

#include "engine/content/serialize.h"
#include "engine/core/frame_hooks.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/time/time.h"
#include "engine/video/video_media.h"

namespace engine {

namespace {

struct State {
  std::vector<VideoPlayer*> players;  // handle-guard: players register on enable and leave on disable
  std::unordered_set<VideoPlayer*> live;  // handle-guard: players register on enable and leave on disable
  bool hooked = false;
};

State& S() {
  static State* s = new State();  // never destroyed: players may outlive static destructors
  return *s;
}

void Tick() {
  if (Runtime::paused()) return;
  auto& s = S();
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
  if (!s.hooked) {
    s.hooked = true;
    FrameHooks::Add(FramePhase::BeginFrame, [] { Tick(); });
  }
  s.players.push_back(this);
  s.live.insert(this);
}

VideoPlayer::~VideoPlayer() {
  auto& s = S();
  s.live.erase(this);
  std::erase(s.players, this);
}

void VideoPlayer::Reflect(Reflector<VideoPlayer>& r) {
  r.Field("url", &VideoPlayer::url);
  r.Field("playOnAwake", &VideoPlayer::playOnAwake);
  r.Field("isLooping", &VideoPlayer::isLooping);
  r.Field("sendFrameReadyEvents", &VideoPlayer::sendFrameReadyEvents);
  r.Field("prepareCompleted", &VideoPlayer::prepareCompleted);
  r.Field("frameReady", &VideoPlayer::frameReady);
  r.Field("loopPointReached", &VideoPlayer::loopPointReached);
  r.Field("errorReceived", &VideoPlayer::errorReceived);
}

void VideoPlayer::RegisterTestMedia(const std::string& u, int64_t frames, double fps) {
  VideoMediaSource::Register(u, frames, fps);
}

void VideoPlayer::ClearTestMedia() { VideoMediaSource::Clear(); }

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
  if (!playing_ && !isLooping && time_ >= length()) {  // finished: play again from the start
    time_ = 0;
    frame_ = -1;
  }
  playing_ = true;
}

void VideoPlayer::Pause() {
  playRequested_ = false;
  playing_ = false;
}

void VideoPlayer::Stop() {
  preparing_ = prepared_ = playing_ = playRequested_ = seekPending_ = false;
  time_ = 0;
  frame_ = -1;
}

void VideoPlayer::setFrame(int64_t f) {
  if (!prepared_) {
    Log::Warningf("VideoPlayer on '{}': seek before the video is prepared is ignored", name());
    return;
  }
  f = std::clamp<int64_t>(f, 0, std::max<int64_t>(0, mediaFrames_ - 1));
  time_ = double(f) / frameRate_;
  frame_ = f;
  seekPending_ = true;
}

void VideoPlayer::setTime(double seconds) {
  if (!prepared_) {
    Log::Warningf("VideoPlayer on '{}': seek before the video is prepared is ignored", name());
    return;
  }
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
  auto media = VideoMediaSource::Find(url, error);
  if (!media) {
    playRequested_ = false;
    std::string message = "cannot open '" + url + "': " + error;
    Log::Errorf("VideoPlayer on '{}': {}", name(), message);
    Fire(errorReceived, this, message);
    return;
  }
  mediaFrames_ = media->frameCount;
  frameRate_ = media->frameRate;
  prepared_ = true;
  time_ = 0;
  frame_ = -1;
  if (playRequested_) {
    playRequested_ = false;
    playing_ = true;  // counts from the next frame
  }
  Fire(prepareCompleted, this);
}

void VideoPlayer::ShowFrame(int64_t f) {
  if (f == frame_) return;
  frame_ = f;
  if (sendFrameReadyEvents) Fire(frameReady, this, f);
}

void VideoPlayer::Advance(double dt) {
  Ref<VideoPlayer> self(this);  // a listener may destroy the player
  if (preparing_) {
    FinishPrepare();
    return;
  }
  if (!prepared_) return;
  if (seekPending_) {  // a seek takes a frame and reports the frame it landed on
    seekPending_ = false;
    if (sendFrameReadyEvents) Fire(frameReady, this, frame_);
    return;
  }
  if (!playing_) return;
  time_ += dt;
  double len = length();
  if (time_ < len) {
    ShowFrame(static_cast<int64_t>(std::floor(time_ * frameRate_)));
    return;
  }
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
