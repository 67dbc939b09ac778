/*
 * Checks small screen widgets and a texture helper by building them in code, setting their public
 * fields, stepping the host by fixed times and reading back what was drawn or stored. Frame times
 * are chosen so that progress can be worked out by hand; a change in step count or step length
 * changes the expected numbers. The toggle dictionary and the input feed are static, so the tests
 * must reset them or one test would see what another left behind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/widgets/alternative_scrollbar.h"
#include "app/widgets/alternative_toggle.h"
#include "app/widgets/expand_image_animation.h"
#include "app/widgets/layout_helpers.h"
#include "app/widgets/sprite_animation.h"
#include "app/widgets/texture_tools.h"
#include "engine/content/resources.h"
#include "engine/core/runtime.h"
#include "engine/render/sprite_renderer.h"
#include "engine/input/input_feed.h"
#include "engine/storage/player_prefs.h"
#include "world/input_camera/touch_reader.h"
#include "tests/engine/ui/ui_test_support.h"
#include "tests/support/app_test_support.h"

namespace app::widgets::test {
namespace {

using engine::GameObject;
using engine::Vector2;
using ui_test::MakeUi;
using ui_test::Rt;

class SmallWidgets : public ui_test::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    AlternativeToggle::AlternativeToggleDictionary::Reset();
  }
  void TearDown() override {
    for (GameObject* g : made) engine::DestroyImmediate(g);
    AlternativeToggle::AlternativeToggleDictionary::Reset();
    ScreenTest::TearDown();
  }
  GameObject* Ui(const std::string& name, GameObject* parent = nullptr) {
    GameObject* g = MakeUi(name, parent);
    // A child goes with its parent, so only parentless objects are listed; listing both would
    // destroy the child twice.
    if (!parent) made.push_back(g);
    return g;
  }
  kl::test::TempAppData data{"widgets"};
  std::vector<GameObject*> made;
};

// Expand, then contract after half the time: it turns back from half-way and is home after
// about half the time again; the corner radius follows.
TEST_F(SmallWidgets, ExpandingImageTurnsBackWhereItIs) {
  GameObject* g = Ui("Picture");
  auto* corners = g->AddComponent<engine::RoundedCorners>();
  auto* e = g->AddComponent<ExpandImageAnimation>();
  e->ExpandTime = 0.5f;
  e->anchors.Start = {{0.4f, 0.4f}, {0.6f, 0.6f}};
  e->anchors.End = {{0, 0}, {1, 1}};
  e->uniform = {10, 50};
  host.StepWith(0.05);  // Start
  e->Expand();
  host.StepWith(0.05, 5);  // 0.25 s of 0.5 s
  // Expand itself runs one step and the five frames add five more: 6 x 0.05 / 0.5 = 0.6. The
  // anchor is then 0.4 - 0.24 = 0.16 and the radius 10 + 24 = 34.
  EXPECT_NEAR(e->progress, 0.6f, 1e-4);  // the first step ran when Expand was called
  EXPECT_NEAR(Rt(g)->anchorMin.x, 0.4f - 0.4f * 0.6f, 1e-4);
  EXPECT_NEAR(corners->radius, 10 + 40 * 0.6f, 1e-3);
  e->Contract();
  host.StepWith(0.05, 6);
  EXPECT_LT(e->progress, 0);
  EXPECT_EQ(Rt(g)->anchorMin, Vector2(0.4f, 0.4f)) << "the last step is drawn clamped at the start";
  EXPECT_FLOAT_EQ(corners->radius, 10);
  // Already contracted: Contract ends at once without drawing.
  Rt(g)->anchorMin = {0.1f, 0.1f};
  // 0.1 is a marker: had Contract drawn anything, the anchor would be back at its start value of
  // 0.4.
  e->Contract();
  host.StepWith(0.05);
  EXPECT_EQ(Rt(g)->anchorMin, Vector2(0.1f, 0.1f));
  // A frame longer than the whole expansion jumps to the end in one step.
  e->ExpandTime = 0.1f;
  e->Expand();
  host.StepWith(0.2);
  EXPECT_EQ(Rt(g)->anchorMax, Vector2(1, 1));
  EXPECT_FLOAT_EQ(corners->radius, 50);
}

// First start: "HD" on, "shadow" off; changes live in memory until the object is disabled.
TEST_F(SmallWidgets, TogglesReadAndStoreTheirTexts) {
  struct Case {
    const char* key;
    bool expected;
  };
  for (const Case& c : {Case{"HD", true}, Case{"shadow", false}}) {
    GameObject* g = Ui(c.key);
    // The object stays inactive until the key and the off object are set, because activating it is
    // what applies the stored value.
    g->SetActive(false);
    auto* toggle = g->AddComponent<engine::Toggle>();
    // Starting from the opposite state proves that the component set the value checked below.
    toggle->SetIsOnWithoutNotify(!c.expected);
    GameObject* off = Ui("Off", g);
    auto* t = g->AddComponent<AlternativeToggle>();
    t->saveKey = c.key;
    t->objectOff = off;
    g->SetActive(true);
    EXPECT_EQ(toggle->isOn(), c.expected) << c.key;
    EXPECT_EQ(off->activeSelf(), !c.expected) << c.key;
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(c.key)) << "written only on disable";
    toggle->SetIsOnWithoutNotify(!c.expected);
    // The state was changed without a notification, so SetValue has to be called by hand to carry
    // it into the dictionary.
    t->SetValue();
    EXPECT_EQ(AlternativeToggle::AlternativeToggleDictionary::GetValue(c.key), c.expected ? "False" : "True");
    g->SetActive(false);
    EXPECT_EQ(engine::PlayerPrefs::GetString(c.key), c.expected ? "False" : "True") << c.key;
  }
  // A stored value is what the next toggle shows.
  AlternativeToggle::AlternativeToggleDictionary::Reset();
  // The reset emptied the memory, so this "False" comes from the preferences: the loop flipped HD
  // from on to off, and disabling the object wrote it. A key never stored reads as an empty
  // string.
  EXPECT_EQ(AlternativeToggle::AlternativeToggleDictionary::GetValue("HD"), "False");
  EXPECT_EQ(AlternativeToggle::AlternativeToggleDictionary::GetValue("other"), "");
}

TEST_F(SmallWidgets, ScrollbarLightsOneIndicator) {
  GameObject* g = Ui("Scrollbar");
  auto* bar = g->AddComponent<engine::Scrollbar>();
  auto* s = g->AddComponent<AlternativeScrollbar>();
  s->leftState = 0.3f;
  s->rightState = 0.7f;
  engine::Image* imgs[3];
  for (int i = 0; i < 3; ++i) imgs[i] = Ui("Dot" + std::to_string(i), g)->AddComponent<engine::Image>();
  s->TargetLeft = imgs[0];
  s->TargetCentre = imgs[1];
  s->TargetRight = imgs[2];
  struct Case {
    float value;
    int lit;
  };
  // Each threshold belongs to the range above it: below 0.3 is left, 0.3 up to but not including
  // 0.7 is centre, 0.7 and up is right.
  for (const Case& c : {Case{0.1f, 0}, Case{0.3f, 1}, Case{0.69f, 1}, Case{0.7f, 2}, Case{1, 2}}) {
    bar->setValue(c.value);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(imgs[i]->color, i == c.lit ? s->Act : s->Unact) << c.value << " " << i;
  }
  // A handle of size 1 fills the whole track, so there is nothing to scroll and all three dots
  // turn transparent.
  bar->setSize(1);
  s->UpdateImage(0.5f);
  for (auto* img : imgs) EXPECT_EQ(img->color.a, 0);
}

TEST_F(SmallWidgets, SpriteFlipBookAndContentHeight) {
  GameObject* g = Ui("Bee");
  auto* r = g->AddComponent<engine::SpriteRenderer>();
  auto* a = g->AddComponent<AnimateSprite>();
  std::vector<engine::Sprite*> sprites;
  auto* tex = static_cast<engine::Texture2D*>(engine::Resources::Adopt(std::make_unique<engine::Texture2D>()));
  for (int i = 0; i < 3; ++i) sprites.push_back(engine::Sprite::Create(tex, {0, 0, 1, 1}, {0.5f, 0.5f}));
  for (auto* s : sprites) a->vSpriteList.push_back(s);
  // This frame is not recorded but already counts 0.05 s. The first sprite therefore appears only
  // once in the list: the second recorded frame reaches 0.15 s and shows the next one.
  host.StepWith(0.05);
  std::vector<int> shown;
  for (int i = 0; i < 12; ++i) {
    host.StepWith(0.05);
    for (int k = 0; k < 3; ++k)
      if (r->sprite.get() == sprites[size_t(k)]) shown.push_back(k);
  }
  // Every 0.15 s (three frames), counting the frame it started in.
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 1, 1, 2, 2, 2, 0, 0, 0, 1, 1}));

  GameObject* list = Ui("List");
  auto* adj = list->AddComponent<ContentSizeAdjuster>();
  host.Step();
  EXPECT_EQ(Rt(list)->sizeDelta.y, 120);
  Rt(Ui("Row", list))->sizeDelta = {10, 40.7f};
  Rt(Ui("Row", list))->sizeDelta = {10, 30};
  host.Step();
  // 120 for the empty list plus rows of 40.7 and 30 gives 190.7; the fraction is dropped, where
  // rounding would give 191.
  EXPECT_EQ(Rt(list)->sizeDelta.y, 190);
  (void)adj;
}

TEST_F(SmallWidgets, CropClipsToTheSource) {
  auto src = std::make_unique<engine::Texture2D>();
  src->width = 100;
  src->height = 10;
  src->pixels.resize(100 * 10 * 4);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 100; ++x) src->pixels[size_t((y * 100 + x) * 4)] = uint8_t(x);
  auto* s = static_cast<engine::Texture2D*>(engine::Resources::Adopt(std::move(src)));
  // Columns -10 to 40 are cut to 0 to 40, and rows 2 to 22 to 2 to 10, which leaves 40 by 8. The
  // first byte of each source pixel holds its column, so the ends of the first row must read 0 and
  // 39.
  engine::Texture2D* c = Texture2DExtensions::CropTexture(*s, -10, 2, 50, 20);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->width, 40);
  EXPECT_EQ(c->height, 8);
  EXPECT_EQ(c->pixels[0], 0);
  EXPECT_EQ(c->pixels[39 * 4], 39);
  // Neither rectangle overlaps the source: one starts at the width itself, the other ends at -60 +
  // 50 = -10.
  EXPECT_EQ(Texture2DExtensions::CropTexture(*s, 100, 0, 5, 5), nullptr);
  EXPECT_EQ(Texture2DExtensions::CropTexture(*s, -60, 0, 50, 5), nullptr);
}

}  // namespace
}  // namespace app::widgets::test

namespace app::widgets::test {
namespace {

// Any tap on the world's screen shrinks the side-screen image and shows its button again, while
// it is enabled.
TEST_F(SmallWidgets, SideScreenImageContractsAtAnyTap) {
  GameObject* g = Ui("Side Picture");
  g->AddComponent<engine::RoundedCorners>();
  GameObject* button = Ui("Expand Button");
  button->SetActive(false);
  GameObject* reader = GameObject::Create("Touch");
  made.push_back(reader);
  reader->AddComponent<world::input_camera::TouchReader>();
  auto* e = g->AddComponent<ExpandImageAnimationSideScreen>();
  e->ExpandTime = 0.2f;
  e->ExpandButton = button;
  host.StepWith(0.05);
  e->Expand();
  // One frame is 0.05 / 0.2, a quarter of the expansion, so six frames are enough to pass the end.
  host.StepWith(0.05, 6);
  ASSERT_GT(e->progress, 1);
  engine::InputFeed::SetTouches({{1, {300, 300}}});
  host.StepWith(0.05);
  engine::InputFeed::SetTouches({});
  host.StepWith(0.05, 8);
  EXPECT_LT(e->progress, 0);
  EXPECT_TRUE(button->activeSelf());
  // Disabled, it no longer listens.
  button->SetActive(false);
  e->Expand();
  host.StepWith(0.05, 6);
  // Switched off only after the expansion has finished, and with the button hidden again, so a tap
  // that was still heard would show up in both checks below.
  e->setEnabled(false);
  engine::InputFeed::SetTouches({{1, {300, 300}}});
  host.StepWith(0.05);
  engine::InputFeed::SetTouches({});
  host.StepWith(0.05, 6);
  EXPECT_GT(e->progress, 1);
  EXPECT_FALSE(button->activeSelf());
  engine::InputFeed::Reset();
}

}  // namespace
}  // namespace app::widgets::test
