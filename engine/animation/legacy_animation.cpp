/*
 * Plays one clip at a time: Play picks a clip, PlayClip resets the clock and poses the object, and
 * Update advances and samples until a non-looping clip ends.
 */
#include "engine/animation/legacy_animation.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/time/time.h"

KL_REGISTER(engine::Animation)

namespace engine {

AnimationClip* Animation::GetClip(const std::string& name) const {
  for (const auto& c : clips)
    if (c && c->name() == name) return c.get();
  if (clip && clip->name() == name) return clip.get();
  return nullptr;
}

void Animation::AddClip(AnimationClip* c) {
  // The first clip of a name stays; the default clip's name counts as taken too.
  if (c && !GetClip(c->name())) clips.push_back(Ref<AnimationClip>(c));
}

bool Animation::PlayClip(AnimationClip* c) {
  playingRef_ = Ref<AnimationClip>(c);
  playing_ = c != nullptr;
  time_ = 0;
  // Sampling at 0 shows the first pose now, not at the next Update.
  if (c) c->Sample(gameObject(), 0);
  return c != nullptr;
}

bool Animation::Play() {
  if (!clip) {
    Log::Warningf("animation on \"{}\": no default clip", name());
    return false;
  }
  return PlayClip(clip.get());
}

bool Animation::Play(const std::string& clipName) {
  AnimationClip* c = GetClip(clipName);
  if (!c) {
    Log::Warningf("animation on \"{}\": no clip \"{}\"", name(), clipName);
    return false;
  }
  return PlayClip(c);
}

void Animation::Stop() {
  playing_ = false;
  // IsPlaying(name) checks this handle alone, so it must be cleared with the flag.
  playingRef_.reset();
}

bool Animation::IsPlaying(const std::string& clipName) const {
  AnimationClip* c = playingRef_.get();
  return c && c->name() == clipName;
}

void Animation::Start() {
  // A clip started before Start runs isn't restarted.
  if (playAutomatically && clip && !playing_) Play();
}

void Animation::Update() {
  if (!playing_) return;
  if (!playingRef_) {  // the clip was unloaded
    Stop();
    return;
  }
  AnimationClip* c = playingRef_.get();
  time_ += static_cast<float>(Time::deltaTime());
  c->Sample(gameObject(), time_);
  // Tested after sampling so the end pose is applied: 1.02 on a 1-second clip clamps to 1, then
  // playback stops.
  if (!c->loop && time_ >= c->length) Stop();
}

}  // namespace engine
