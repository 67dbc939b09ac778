/*
 * Runs an emitter as a list of particle ages plus a clock for the run. Update passes the frame's
 * delta to Simulate, which ages the living, adds births, drops the expired and then decides
 * whether the run is over. playing_ covers the whole run, emitting_ its birth phase, and
 * stoppedByCall_ picks the rule that ends it.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/content/serialize.h"
#include "engine/time/time.h"

namespace engine {
namespace {
// Frame deltas add up with rounding; times this close count as reached.
constexpr double kEps = 1e-6;
}  // namespace

KL_REGISTER(ParticleSystem)

void ParticleSystem::Reflect(Reflector<ParticleSystem>& r) {
  r.Field("duration", &ParticleSystem::duration);
  r.Field("loop", &ParticleSystem::loop);
  r.Field("startLifetime", &ParticleSystem::startLifetime);
  r.Field("playOnAwake", &ParticleSystem::playOnAwake);
  r.Field("rateOverTime", &ParticleSystem::rateOverTime);
  r.Field("maxParticles", &ParticleSystem::maxParticles);
  r.Field("shapeScale", &ParticleSystem::shapeScale);
  r.Field("startColor", &ParticleSystem::startColor);
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play();
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Play() {
  // A run that has finished emitting but still plays gets past this test and restarts; its live
  // particles stay.
  if (playing_ && emitting_) return;
  playing_ = true;
  emitting_ = true;
  stoppedByCall_ = false;
  elapsed_ = 0;
  born_ = 0;
}

void ParticleSystem::Stop(ParticleSystemStopBehavior behavior) {
  if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) {
    ages_.clear();
    playing_ = false;
    emitting_ = false;
    return;
  }
  if (!playing_) return;
  emitting_ = false;
  stoppedByCall_ = true;
  if (ages_.empty()) playing_ = false;
}

void ParticleSystem::Clear() {
  ages_.clear();
  // A run that stopped emitting by itself is left alone here, as it ends by the clock and not by
  // its count.
  if (playing_ && !emitting_ && stoppedByCall_) playing_ = false;
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) Spawn(0);
}

void ParticleSystem::Spawn(double age) {
  // At the cap a particle is dropped for good: Simulate has already counted its birth.
  if (static_cast<int>(ages_.size()) >= maxParticles) return;
  ages_.push_back(age);
}

void ParticleSystem::Simulate(double dt) {
  if (dt < 0) dt = 0;
  // Ageing comes before births, since newborns are given their full age directly.
  for (double& a : ages_) a += dt;
  if (playing_) {
    double t1 = elapsed_ + dt;
    if (emitting_ && rateOverTime > 0) {
      double end = loop ? t1 : std::min<double>(t1, duration);
      // Births fall on exact multiples of 1/rate of the run's clock.
      for (;;) {
        // At rate 10, a step from 0 to 0.25 has births at 0, 0.1 and 0.2, with ages 0.25, 0.15 and
        // 0.05.
        double birth = static_cast<double>(born_) / rateOverTime;
        // A birth right at the end is left out, so duration 5 at rate 10 gives 50 births, not 51.
        if (birth >= end - kEps) break;
        ++born_;
        Spawn(t1 - birth);
      }
    }
    elapsed_ = t1;
    if (emitting_ && !loop && elapsed_ >= duration - kEps) emitting_ = false;
  }
  // Outside the playing_ test, so particles from Emit also die on a system that is not playing.
  std::erase_if(ages_, [&](double a) { return a >= startLifetime - kEps; });
  if (playing_ && !emitting_) {
    bool done = stoppedByCall_ ? ages_.empty() : elapsed_ >= static_cast<double>(duration) + startLifetime - kEps;
    if (done) playing_ = false;
  }
}

}  // namespace engine
