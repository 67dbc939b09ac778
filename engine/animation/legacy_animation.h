#pragma once
// The single-clip player: plays one clip of its list at a time on scaled time.
#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/core/component.h"

namespace engine {

class Animation : public Component {
  KL_COMPONENT(Animation, Component)

 public:
  Ref<AnimationClip> clip;  // the default clip
  std::vector<Ref<AnimationClip>> clips;
  bool playAutomatically = true;

  bool Play();                         // the default clip
  bool Play(const std::string& name);  // false (logged) for an unknown clip
  void Stop();
  bool isPlaying() const { return playing_; }
  bool IsPlaying(const std::string& name) const;
  AnimationClip* GetClip(const std::string& name) const;
  void AddClip(AnimationClip* c);

  void Start() override;
  void Update() override;

  static void Reflect(Reflector<Animation>& r) {
    r.Field("clip", &Animation::clip).Field("clips", &Animation::clips).Field("playAutomatically", &Animation::playAutomatically);
  }

 private:
  bool PlayClip(AnimationClip* c);
  bool playing_ = false;  // a clip was started: a dead handle then means it was unloaded
  Ref<AnimationClip> playingRef_;
  float time_ = 0;
};

}  // namespace engine
