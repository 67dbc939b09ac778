#include "engine/audio/audio_system.h"

#include <algorithm>
#include <map>
#include <unordered_set>
#include <vector>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/headless_audio_backend.h"
#include "engine/audio/sdl_mixer_backend.h"
#include "engine/content/asset_use.h"
#include "engine/content/assets.h"
#include "engine/core/frame_hooks.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/time/time.h"

namespace engine {

namespace {

struct LoadState {
  Ref<AudioClip> clip;
  bool ok = false;
};

struct State {
  std::unique_ptr<AudioBackend> backend = std::make_unique<HeadlessAudioBackend>();
  std::vector<AudioSource*> sources;  // handle-guard: sources register on enable and leave on disable
  std::unordered_set<AudioSource*> live;  // handle-guard: sources register on enable and leave on disable
  std::map<const AudioClip*, LoadState> loads;  // handle-guard: identity key only, dropped when the clip unloads
  bool hooked = false;
  bool appPaused = false;
};

// Never destroyed: sources may be destroyed by other static destructors at exit.
State& S() {
  static State* s = new State();
  return *s;
}

void Tick() {
  auto& s = S();
  bool p = Runtime::paused();
  std::vector<AudioSource*> snapshot = s.sources;
  if (p != s.appPaused) {
    s.appPaused = p;
    s.backend->PauseAll(p);
    for (AudioSource* a : snapshot)
      if (s.live.count(a)) a->ApplyPause(p);
  }
  if (p) return;
  double dt = Time::unscaledDeltaTime();
  for (AudioSource* a : snapshot)
    if (s.live.count(a)) a->Advance(dt);
}

}  // namespace

AudioBackend& AudioSystem::backend() { return *S().backend; }

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> b) {
  auto& s = S();
  s.backend = b ? std::move(b) : std::make_unique<HeadlessAudioBackend>();
  s.loads.clear();
}

void AudioSystem::UseDesktopBackend() { SetBackend(std::make_unique<SdlMixerBackend>()); }

void AudioSystem::Reset() {
  SetBackend(nullptr);
  AudioListener::setVolume(1);
  S().appPaused = false;
}

bool AudioSystem::Prepare(AudioClip& clip) {
  auto& s = S();
  auto it = s.loads.find(&clip);
  if (it != s.loads.end() && it->second.clip.get() == &clip) return it->second.ok && clip.length > 0;
  std::string error;
  bool ok = s.backend->Load(clip, error);
  if (!ok) {
    std::string name = clip.resourcePath.empty() ? clip.name() : clip.resourcePath;
    if (clip.length > 0)
      Log::Errorf("AudioClip '{}': cannot load '{}' ({}); it plays silently", name, clip.file, error);
    else
      Log::Errorf("AudioClip '{}': cannot load '{}' ({}); it cannot play", name, clip.file, error);
  }
  s.loads[&clip] = LoadState{Ref<AudioClip>(&clip), ok};
  return clip.length > 0;
}

void AudioSystem::Unload(AudioClip& clip) {
  auto& s = S();
  s.backend->Unload(clip);
  s.loads.erase(&clip);
}

namespace {
// Sounds read from files go when the last scene playing them has.
[[maybe_unused]] const uint64_t kReleaser = AssetUse::AddReleaser([](Asset& a) {
  if (auto* clip = dynamic_cast<AudioClip*>(&a)) AudioSystem::Unload(*clip);
});
}  // namespace

void AudioSystem::Register(AudioSource* a) {
  auto& s = S();
  if (!s.hooked) {
    s.hooked = true;
    // Before Update: a clip started in a frame starts counting in the next one.
    FrameHooks::Add(FramePhase::BeginFrame, [] { Tick(); });
  }
  s.sources.push_back(a);
  s.live.insert(a);
}

void AudioSystem::Unregister(AudioSource* a) {
  auto& s = S();
  s.live.erase(a);
  std::erase(s.sources, a);
}

}  // namespace engine

namespace engine {
namespace {
// A fresh engine (a new test host) starts without the previous one's state.
const bool kResetRegistered = (Runtime::AddResetHook([] { AudioSystem::Reset(); }), true);
}  // namespace
}  // namespace engine
