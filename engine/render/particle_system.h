#pragma once
// A particle emitter modelled on game time: particles are born at a steady rate and live
// startLifetime seconds; drawing needs only their count. A run that ends by itself (not
// looping) plays until duration + startLifetime; after Stop it plays until its live
// particles have died.
#include <vector>

#include "engine/render/renderer.h"

namespace engine {

enum class ParticleSystemStopBehavior { StopEmitting = 0, StopEmittingAndClear = 1 };

class ParticleSystem : public Renderer {
  KL_COMPONENT(ParticleSystem, Renderer)

 public:
  float duration = 5;
  bool loop = true;
  float startLifetime = 5;
  bool playOnAwake = true;
  float rateOverTime = 10;  // particles per second
  int maxParticles = 1000;
  Vector3 shapeScale{1, 1, 1};
  Color startColor = Color::white();

  void Play();  // restarts a stopped system; a playing one goes on
  void Stop(ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  void Clear();          // removes live particles
  void Emit(int count);  // extra particles at once, even when not playing
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  bool isStopped() const { return !playing_; }
  int particleCount() const { return static_cast<int>(ages_.size()); }
  double time() const { return elapsed_; }  // seconds since Play

  // Advances by dt seconds of game time (Update does this with the frame's delta).
  void Simulate(double dt);

  bool HasContent() const override { return !ages_.empty(); }

  void OnEnable() override;
  void Update() override;

  static void Reflect(Reflector<ParticleSystem>& r);

 private:
  void Spawn(double age);
  bool playing_ = false;
  bool emitting_ = false;
  bool stoppedByCall_ = false;
  double elapsed_ = 0;
  long long born_ = 0;  // rate-driven births since Play
  std::vector<double> ages_;
};

}  // namespace engine
