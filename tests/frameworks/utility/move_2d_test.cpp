/*
 * Holds arrow keys through the input feed and checks that a kinematic body moves and its sprite
 * turns with the direction of travel. Right sets flipX, left clears it, and no key leaves it
 * alone.
 */
#include "frameworks/utility/move_2d.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/host/headless_host.h"
#include "engine/input/input_feed.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/time.h"

using namespace engine;
using frameworks::utility::Move2D;

namespace {

class Move2DTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The feed is static state shared by all tests, so it is reset before and after each one;
    // otherwise a key left down would move the next test's body.
    InputFeed::Reset();
    Time::setFixedDeltaTime(0.02);
  }
  void TearDown() override { InputFeed::Reset(); }
  HeadlessHost host;
};

TEST_F(Move2DTest, ArrowKeysMoveTheBodyAndFlipTheSpriteWhichStaysFlippedWithoutInput) {
  GameObject* g = GameObject::Create("Hero");
  auto* body = g->AddComponent<Rigidbody2D>();
  body->setBodyType(RigidbodyType2D::Kinematic);
  auto* sr = g->AddComponent<SpriteRenderer>();
  auto* m = g->AddComponent<Move2D>();
  m->DoFlip = true;
  m->SpeedDivider = 10;
  host.Step();
  InputFeed::SetKey("right", true);
  host.StepSeconds(0.5);
  EXPECT_TRUE(sr->flipX);
  EXPECT_GT(g->transform()->position().x, 0.5f);  // 0.1 per physics step
  InputFeed::SetKey("right", false);
  const float x = g->transform()->position().x;
  host.StepSeconds(0.5);
  EXPECT_TRUE(sr->flipX);  // no input keeps the last flip
  // The tolerance leaves room for one more physics step of 0.1 after the key is released.
  EXPECT_NEAR(g->transform()->position().x, x, 0.11f);
  InputFeed::SetKey("left", true);
  host.StepSeconds(0.2);
  EXPECT_FALSE(sr->flipX);
}

}  // namespace
