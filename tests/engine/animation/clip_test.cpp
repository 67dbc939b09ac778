/*
 * Samples animation clips onto a two-object hierarchy and compares the results with values worked
 * out from linear curves. Colours and sprites are reached through callbacks that the fixture
 * installs in AnimationBindings and backs with its own maps, so no rendering component is needed.
 * The first two tests call Sample directly with a time, while the last one lets an Animation
 * component advance with the host's frames.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/animation/animation_bindings.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/legacy_animation.h"
#include "engine/content/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/host/headless_host.h"

using namespace engine;

namespace {

class Clips : public ::testing::Test {
 protected:
  void SetUp() override {
    colors.clear();
    sprites.clear();
    AnimationBindings::SetColorAccess(
        [this](GameObject* o, Color& c) {
          // Reports false for an object without a recorded colour, so a test has to put one in the
          // map before a colour channel can be read.
          auto it = colors.find(o);
          if (it == colors.end()) return false;
          c = it->second;
          return true;
        },
        [this](GameObject* o, const Color& c) {
          colors[o] = c;
          return true;
        });
    AnimationBindings::SetSpriteAccess([this](GameObject* o, Sprite* s) {
      sprites[o] = s;
      return true;
    });
    root = GameObject::Create("Root");
    child = GameObject::Create("Arm");
    child->transform()->SetParent(root->transform(), false);
  }
  // The callbacks capture this fixture and are held statically, so they must be cleared before it
  // is destroyed.
  void TearDown() override {
    AnimationBindings::SetColorAccess(nullptr, nullptr);
    AnimationBindings::SetSpriteAccess(nullptr);
  }
  // Creates an asset and hands its ownership to Resources; the test keeps just a plain pointer.
  template <class T>
  T* Adopt() {
    return static_cast<T*>(Resources::Adopt(std::make_unique<T>()));
  }

  HeadlessHost host{"", 0.1};
  std::map<GameObject*, Color> colors;
  std::map<GameObject*, Sprite*> sprites;
  GameObject* root = nullptr;
  GameObject* child = nullptr;
};

TEST_F(Clips, SamplesTransformColourActiveAndSprites) {
  Sprite* a = Adopt<Sprite>();
  Sprite* b = Adopt<Sprite>();
  AnimationClip* clip = Adopt<AnimationClip>();
  clip->length = 1;
  clip->curves = {
      {"", "localPosition.x", AnimationCurve::Linear(0, 0, 1, 10)},
      {"Arm", "localEulerAngles.z", AnimationCurve::Linear(0, 0, 1, 90)},
      {"Arm", "localScale.y", AnimationCurve::Linear(0, 1, 1, 3)},
      {"", "color.a", AnimationCurve::Linear(0, 0, 1, 1)},
      {"Arm", "active", AnimationCurve::Linear(0, 1, 1, 0)},
  };
  clip->sprites = {{"", 0, Ref<Sprite>(a)}, {"", 0.5f, Ref<Sprite>(b)}};
  colors[root] = Color(0.2f, 0.3f, 0.4f, 1);
  // Only x is keyed, so y must still be 7 after sampling.
  root->transform()->setLocalPosition({0, 7, 0});

  struct Case {
    float time;
    float x, z, sy, alpha;
    bool active;
    Sprite* sprite;
  };
  // At 0.25 s x is 10 * 0.25 = 2.5 and the child's y scale is 1 + 2 * 0.25 = 1.5. The active curve
  // falls from 1 to 0: 0.75 counts as active, 0.25 as inactive. The sprite does not blend but
  // switches at 0.5 s.
  const Case cases[] = {
      {0.25f, 2.5f, 22.5f, 1.5f, 0.25f, true, a},
      {0.75f, 7.5f, 67.5f, 2.5f, 0.75f, false, b},
      {2.0f, 10, 90, 3, 1, false, b},  // clamped past the end
  };
  // The cases share one hierarchy. The second leaves the child inactive, so the third also shows
  // that an inactive child is still sampled.
  for (const auto& c : cases) {
    clip->Sample(root, c.time);
    EXPECT_NEAR(root->transform()->localPosition().x, c.x, 1e-4) << c.time;
    EXPECT_FLOAT_EQ(root->transform()->localPosition().y, 7) << "unkeyed axes kept";
    EXPECT_NEAR(child->transform()->localEulerAngles().z, c.z, 1e-3) << c.time;
    EXPECT_NEAR(child->transform()->localScale().y, c.sy, 1e-4) << c.time;
    EXPECT_NEAR(colors[root].a, c.alpha, 1e-4) << c.time;
    EXPECT_FLOAT_EQ(colors[root].g, 0.3f) << "other channels kept";
    EXPECT_EQ(child->activeSelf(), c.active) << c.time;
    EXPECT_EQ(sprites[root], c.sprite) << c.time;
  }
}

TEST_F(Clips, LoopingWrapsAndMissingPathsAreSkipped) {
  AnimationClip* clip = Adopt<AnimationClip>();
  clip->length = 1;
  clip->loop = true;
  clip->curves = {{"", "localPosition.x", AnimationCurve::Linear(0, 0, 1, 10)},
                  {"Nope/Gone", "localPosition.x", AnimationCurve::Linear(0, 0, 1, 10)},
                  {"", "wobble.q", AnimationCurve::Linear(0, 0, 1, 10)}};
  // Wrapped by the length of 1, 2.25 becomes 0.25, which gives x = 2.5. The unknown path and the
  // unknown property must not stop the valid curve.
  EXPECT_NO_THROW(clip->Sample(root, 2.25f));
  EXPECT_NEAR(root->transform()->localPosition().x, 2.5f, 1e-4);
}

TEST_F(Clips, LegacyAnimationPlaysByNameUntilTheClipEnds) {
  AnimationClip* walk = Adopt<AnimationClip>();
  walk->setName("Walk");
  walk->length = 0.5f;
  walk->curves = {{"", "localScale.x", AnimationCurve::Linear(0, 1, 0.5f, 2)}};
  Animation* anim = root->AddComponent<Animation>();
  anim->AddClip(walk);
  EXPECT_FALSE(anim->isPlaying());
  // An unknown name is reported by the return value and starts nothing.
  EXPECT_FALSE(anim->Play("Run"));
  ASSERT_TRUE(anim->Play("Walk"));
  EXPECT_TRUE(anim->IsPlaying("Walk"));
  host.Step(2);
  // After 0.2 s of 0.5 s the scale is 1 + 0.2 / 0.5 = 1.4.
  EXPECT_NEAR(root->transform()->localScale().x, 1.4f, 1e-4);
  host.Step(3);
  EXPECT_FALSE(anim->isPlaying());
  // The last sample stays on the transform after playback ends.
  EXPECT_FLOAT_EQ(root->transform()->localScale().x, 2);
}

}  // namespace
