/*
 * Follows a particle system through time in steps of 0.1 s: emission, stopping, clearing and
 * restarting. A rate of 10 per second gives one particle per step, each living five steps, so
 * particle counts show exactly which births are still alive. Emitting and playing are separate
 * states, since a system goes on playing after emission ends.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/host/headless_host.h"
#include "engine/render/particle_system.h"

using namespace engine;

namespace {

class Particles : public ::testing::Test {
 protected:
  HeadlessHost host{"", 0.1};
  ParticleSystem* Make(bool loop) {
    auto* ps = GameObject::Create("ps")->AddComponent<ParticleSystem>();
    ps->loop = loop;
    ps->duration = 1;
    ps->startLifetime = 0.5f;
    ps->rateOverTime = 10;
    return ps;
  }
};

TEST_F(Particles, OneShotPlaysUntilDurationPlusLifetime) {
  ParticleSystem* ps = Make(false);
  EXPECT_TRUE(ps->isPlaying()) << "play on awake";
  // Ten steps reach the duration of 1 s. The particle born at 0.5 has just died.
  host.Step(10);
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_EQ(ps->particleCount(), 4) << "born at 0.6..0.9, each living 0.5 s";
  host.Step(4);
  EXPECT_TRUE(ps->isPlaying()) << "1.4 s < duration + lifetime";
  host.Step(1);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(Particles, StopKeepsPlayingUntilLiveParticlesDie) {
  ParticleSystem* ps = Make(true);
  host.Step(20);
  EXPECT_TRUE(ps->isEmitting()) << "looping";
  ps->Stop();
  EXPECT_TRUE(ps->isPlaying());
  // At 2.3 s the particle born at 1.8 is gone, and the one born at 1.9 dies on the next step,
  // which also ends playing.
  host.Step(3);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 1) << "the one born at 1.9";
  host.Step(1);
  EXPECT_FALSE(ps->isPlaying());
  ps->Play();
  EXPECT_TRUE(ps->isPlaying());
  host.Step(1);
  EXPECT_EQ(ps->particleCount(), 1) << "restarted from zero";
}

TEST_F(Particles, StopAndClearEndsAtOnce) {
  ParticleSystem* ps = Make(true);
  host.Step(5);
  ps->Clear();
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isPlaying()) << "clearing does not stop emission";
  host.Step(2);
  ps->Stop(ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 0);
  host.Step(5);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(Particles, NoPlayOnAwakeWaitsForPlay) {
  GameObject* g = GameObject::Create("ps");
  // The object is inactive while the component is added, so playOnAwake can be cleared before the
  // system wakes.
  g->SetActive(false);
  auto* ps = g->AddComponent<ParticleSystem>();
  ps->playOnAwake = false;
  g->SetActive(true);
  host.Step(3);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 0);
}

}  // namespace
