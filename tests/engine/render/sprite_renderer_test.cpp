/*
 * Checks a sprite renderer's bounds, drawn size, masking and copying. A sprite's natural size is
 * its pixel rectangle divided by its pixels per unit, and the pivot decides where that rectangle
 * lies around the object. Most tests share one sprite with an off-centre pivot, so that a flip or
 * a turn visibly moves the bounds.
 */
#include <gtest/gtest.h>

#include "engine/content/instantiate.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/host/headless_host.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"

using namespace engine;

namespace {

class SpriteRendererTest : public ::testing::Test {
 protected:
  HeadlessHost host{"", 0.1};
  // 2 x 1 units, pivot a quarter in from the left at the bottom edge.
  Ref<Sprite> sprite = Sprite::Create(nullptr, Rect{0, 0, 200, 100}, {0.25f, 0}, 100);
};

// Size takes effect in the sliced row alone; the 9 by 9 elsewhere must be ignored. Extents are
// half sizes.
struct BoundsCase {
  const char* name;
  SpriteDrawMode mode;
  Vector2 size;
  bool flipX, flipY;
  Vector3 scale;
  float rotZ;
  Vector3 center, extents;
};

TEST_F(SpriteRendererTest, BoundsUsePivotFlipScaleRotationAndSlicedSize) {
  // In the first row the local x range -0.5 to 1.5 scales to -1 to 3 and moves to 0 to 4, so the
  // centre is 2 and the extent 2. Flipping mirrors around the pivot: -1.5 to 0.5 ends as -2 to 2,
  // centre 0. The sliced row places the pivot a quarter into the new width of 4. Turning by 90
  // degrees swaps the sides, giving x from 0 to 1 and y from 1.5 to 3.5.
  const BoundsCase cases[] = {
      {"simple", SpriteDrawMode::Simple, {9, 9}, false, false, {2, 3, 1}, 0, {2, 3.5f, 0}, {2, 1.5f, 0}},
      {"flipX", SpriteDrawMode::Simple, {9, 9}, true, false, {2, 3, 1}, 0, {0, 3.5f, 0}, {2, 1.5f, 0}},
      {"flipY", SpriteDrawMode::Simple, {9, 9}, false, true, {2, 3, 1}, 0, {2, 0.5f, 0}, {2, 1.5f, 0}},
      {"sliced", SpriteDrawMode::Sliced, {4, 2}, false, false, {2, 3, 1}, 0, {3, 5, 0}, {4, 3, 0}},
      {"rotated", SpriteDrawMode::Simple, {9, 9}, false, false, {1, 1, 1}, 90, {0.5f, 2.5f, 0}, {0.5f, 1, 0}},
  };
  for (const auto& k : cases) {
    GameObject* g = GameObject::Create(k.name);
    g->transform()->setPosition({1, 2, 0});
    g->transform()->setLocalScale(k.scale);
    g->transform()->setRotation(EulerToQuaternion({0, 0, k.rotZ}));
    auto* r = g->AddComponent<SpriteRenderer>();
    r->sprite = sprite;
    r->drawMode = k.mode;
    r->setSize(k.size);
    r->flipX = k.flipX;
    r->flipY = k.flipY;
    Bounds b = r->bounds();
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(b.center[i], k.center[i], 1e-4) << k.name << " centre " << i;
      EXPECT_NEAR(b.extents[i], k.extents[i], 1e-4) << k.name << " extents " << i;
    }
  }
}

TEST_F(SpriteRendererTest, DrawnSizeIsLocalAndNaturalWhenSimple) {
  auto* r = GameObject::Create("s")->AddComponent<SpriteRenderer>();
  r->transform()->setLocalScale({3, 3, 1});
  EXPECT_EQ(r->size(), Vector2(0, 0)) << "no sprite draws nothing";
  EXPECT_FALSE(r->HasContent());
  r->sprite = sprite;
  r->setSize({5, 6});
  EXPECT_EQ(r->size(), Vector2(2, 1)) << "simple ignores the explicit size and the scale";
  r->drawMode = SpriteDrawMode::Sliced;
  // The size given earlier was stored, not lost, and applies once the mode is sliced.
  EXPECT_EQ(r->size(), Vector2(5, 6));
}

TEST_F(SpriteRendererTest, MaskInteractionShowsInsideOrOutside) {
  auto* mask = GameObject::Create("mask")->AddComponent<SpriteMask>();
  mask->sprite = Sprite::Create(nullptr, Rect{0, 0, 100, 100}, {0.5f, 0.5f}, 100);  // 1x1 at origin
  auto* r = GameObject::Create("s")->AddComponent<SpriteRenderer>();
  r->sprite = sprite;
  // The mask covers -0.5 to 0.5 on both axes. The second point lies outside the sprite as well,
  // yet counts as visible without a mask: the question concerns masks, not the sprite's own area.
  const Vector2 in{0.2f, 0.2f}, out{3, 3};
  EXPECT_TRUE(SpriteMask::IsVisibleAt(*r, in));
  EXPECT_TRUE(SpriteMask::IsVisibleAt(*r, out));
  r->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
  EXPECT_TRUE(SpriteMask::IsVisibleAt(*r, in));
  EXPECT_FALSE(SpriteMask::IsVisibleAt(*r, out));
  r->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
  EXPECT_FALSE(SpriteMask::IsVisibleAt(*r, in));
  EXPECT_TRUE(SpriteMask::IsVisibleAt(*r, out));
  mask->gameObject()->SetActive(false);
  // The mode still asks for outside the mask, so this point was hidden until the mask went
  // inactive.
  EXPECT_TRUE(SpriteMask::IsVisibleAt(*r, in)) << "an inactive mask hides nothing";
}

TEST_F(SpriteRendererTest, CopyKeepsOwnAndRendererFields) {
  auto* r = GameObject::Create("s")->AddComponent<SpriteRenderer>();
  r->sprite = sprite;
  r->drawMode = SpriteDrawMode::Sliced;
  r->setSize({3, 4});
  r->flipX = true;
  r->color = Color::red();
  r->sortingLayerName = "Top";
  r->sortingOrder = 7;
  r->materialColor = Color::blue();
  auto* c = Instantiate(r->gameObject())->GetComponent<SpriteRenderer>();
  ASSERT_NE(c, nullptr);
  // The copy shares the same sprite object instead of duplicating it.
  EXPECT_EQ(c->sprite.get(), sprite.get());
  EXPECT_EQ(c->size(), Vector2(3, 4));
  EXPECT_TRUE(c->flipX);
  EXPECT_EQ(c->color, Color::red());
  EXPECT_EQ(c->sortingLayerName, "Top");
  EXPECT_EQ(c->sortingOrder, 7);
  EXPECT_EQ(c->materialColor, Color::blue());
  // The final colour multiplies the two colours per channel: red (1, 0, 0) times blue (0, 0, 1)
  // leaves black, with alpha 1.
  EXPECT_EQ(c->finalColor(), Color(0, 0, 0, 1));
}

}  // namespace
