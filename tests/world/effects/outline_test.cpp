// Outlines around chosen sprites: which outlines the manager lists and with which colour, the
// buffer render that skips what is gone, and what the desktop host draws around a listed sprite.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/desktop/desktop_host.h"
#include "engine/host/headless_host.h"
#include "engine/image/bitmap.h"
#include "engine/input/input_feed.h"
#include "engine/physics/colliders_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/camera.h"
#include "engine/render/layer_mask.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "world/effects/outline.h"
#include "world/effects/outline_manager.h"

// Mesa's GL driver keeps allocations until process exit; they are not ours to free.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

using engine::GameObject;
using engine::Vector3;

// Gives each test a headless host and a main camera that sees 10 world units from bottom to top.
// Outlines find or create their manager on that camera, so it has to exist before the first frame
// is run.
class Outlines : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* cam = GameObject::Create("Main Camera");
    // The manager is attached to the camera carrying this tag.
    cam->setTag("MainCamera");
    cam->transform()->setPosition({0, 0, -10});
    camera = cam->AddComponent<engine::Camera>();
    camera->orthographic = true;
    // Half the visible height, so the view reaches from y = -5 to y = 5.
    camera->orthographicSize = 5;
    camera->backgroundColor = {0.1f, 0.1f, 0.1f, 1};
  }
  // Makes a sprite of one colour that is one world unit wide whatever px is, because the pixels
  // per unit equal the width. The pivot is the centre, so an object's position is the middle of
  // its square.
  engine::Sprite* Square(int px, engine::Rgba fill) {
    auto t = std::make_unique<engine::Texture2D>();
    t->width = t->height = px;
    for (int i = 0; i < px * px; ++i) t->pixels.insert(t->pixels.end(), {fill.r, fill.g, fill.b, fill.a});
    // The sprite is given a raw pointer, so the fixture owns the texture and keeps it for the
    // whole test.
    textures.push_back(std::move(t));
    return engine::Sprite::Create(textures.back().get(), {0, 0, float(px), float(px)}, {0.5f, 0.5f}, float(px));
  }
  GameObject* SpriteObject(const char* name, Vector3 at, GameObject* parent = nullptr) {
    GameObject* g = GameObject::Create(name);
    // With false the object keeps its local values under the new parent, and the position set next
    // is relative to that parent.
    if (parent) g->transform()->SetParent(parent->transform(), false);
    g->transform()->setLocalPosition(at);
    g->AddComponent<engine::SpriteRenderer>()->sprite = Square(8, {240, 240, 240, 255});
    return g;
  }
  // Null until an outline has started or a test has added a manager itself.
  OutlineManager* Manager() { return camera->GetComponent<OutlineManager>(); }
  // Tells whether the manager lists the outline, and fails the test if it is listed more than
  // once. It needs a manager, so call it only after one exists.
  bool Listed(Outline* o) {
    int n = 0;
    for (const auto& r : Manager()->outlines) n += r.get() == o;
    EXPECT_LE(n, 1) << "listed twice";
    return n == 1;
  }

  engine::HeadlessHost host{std::string(KL_SOURCE_DIR) + "/content"};
  engine::Camera* camera = nullptr;
  std::vector<std::unique_ptr<engine::Texture2D>> textures;
};

TEST_F(Outlines, TheColourNumberPicksTheLineColourAndAnyOtherNumberTheThird) {
  GameObject* g = SpriteObject("Star", {0, 0, 0});
  g->AddComponent<Outline>();
  // The manager and its materials are made while frames run, not by AddComponent on the outline.
  host.Step(2);
  OutlineManager* m = Manager();
  ASSERT_NE(m, nullptr) << "the first outline adds a manager to the main camera";
  struct Case {
    int number;
    engine::Color line;
  };
  // The numbers 0 and 1 have colours of their own. 2, 7 and -1 all end at the third, so an
  // out-of-range number gives a usable material and not null.
  for (const Case& c : {Case{0, m->lineColor0}, Case{1, m->lineColor1}, Case{2, m->lineColor2}, Case{7, m->lineColor2},
                        Case{-1, m->lineColor2}}) {
    engine::Material* mat = m->GetMaterialByNbr(c.number);
    ASSERT_NE(mat, nullptr) << c.number;
    EXPECT_EQ(mat->GetColor("_Color"), c.line) << c.number;
    EXPECT_FLOAT_EQ(mat->GetFloat("_AlphaCutoff"), m->alphaCutoff) << c.number;
    EXPECT_EQ(mat->shaderName(), "Hidden/OutlineBuffer");
  }
  engine::Material* erase = m->outlineEraseMaterial.get();
  ASSERT_NE(erase, nullptr);
  // Fully transparent black, so this material can clear pixels where the others draw a line.
  EXPECT_EQ(erase->GetColor("_Color"), engine::Color(0, 0, 0, 0));
  EXPECT_EQ(erase->GetInt("_SrcBlend"), 5);
  EXPECT_EQ(erase->GetInt("_DstBlend"), 10);
  EXPECT_TRUE(erase->IsKeywordEnabled("_ALPHABLEND_ON"));
  EXPECT_FALSE(erase->IsKeywordEnabled("_ALPHATEST_ON"));
  EXPECT_EQ(erase->renderQueue, 3000);
  engine::Material* composite = m->outlineShaderMaterial.get();
  ASSERT_NE(composite, nullptr);
  EXPECT_FLOAT_EQ(composite->GetFloat("_LineThicknessX"), 0.004f);
  // The shader counts its colours from 1 and the manager from 0, hence 3 against 2.
  EXPECT_EQ(composite->GetColor("_LineColor3"), m->lineColor2);
  ASSERT_NE(m->OCamera.get(), nullptr);
  // A mask needs a bit, not an index: layer 8, for example, would give 1 << 8 = 256.
  EXPECT_EQ(m->OCamera->cullingMask, 1 << engine::LayerMask::NameToLayer("Outline"));
  EXPECT_FALSE(m->OCamera->enabled()) << "the outline camera draws only when asked";
  // The camera must draw into the manager's own texture, not onto the screen.
  EXPECT_EQ(m->OCamera->targetTexture.get(), m->renderTexture.get());
}

TEST_F(Outlines, ShowingTwiceListsOnceOneHideRemovesAndADisabledOutlineLeaves) {
  GameObject* g = SpriteObject("Star", {0, 0, 0});
  auto* o = g->AddComponent<Outline>();
  // Set before the first frame, because an outline that may show would list itself when it starts.
  o->ShowOutline = false;
  host.Step(2);
  EXPECT_FALSE(Listed(o)) << "type OFF, not shown from the start";
  o->ShowHide_Outline(true);
  // The repeated call must not add a second entry; Listed would report it.
  o->ShowHide_Outline(true);
  EXPECT_TRUE(Listed(o));
  EXPECT_TRUE(o->CanShow);
  o->ShowHide_Outline(false);
  // One hide undoes both shows, so shows are not counted.
  EXPECT_FALSE(Listed(o));
  EXPECT_FALSE(o->CanShow);
  o->ShowHide_Outline(true);
  // Shown again first, so that it is the disabling that has to take it off the list.
  o->setEnabled(false);
  EXPECT_FALSE(Listed(o));
}

TEST_F(Outlines, EverySpriteBelowGetsTheMastersSettingsAndShowsWithIt) {
  // Builds a chain of three, so that the settings must reach a grandchild as well as a direct
  // child.
  GameObject* sign = SpriteObject("Sign", {0, 0, 0});
  GameObject* star = SpriteObject("Star", {1, 0, 0}, sign);
  GameObject* moon = SpriteObject("Moon", {0, 1, 0}, star);
  auto* master = sign->AddComponent<Outline>();
  master->vOutlineType = Outline::OutlineType::Always;
  // The master's settings must be complete before the first frame, in which they are passed on to
  // the sprites below.
  master->color = 1;
  host.Step(2);
  for (GameObject* g : {sign, star, moon}) {
    // Only the sign was given an outline; those on the star and the moon were added by the master.
    auto* o = g->GetComponent<Outline>();
    ASSERT_NE(o, nullptr) << g->name();
    EXPECT_TRUE(Listed(o)) << g->name();
    EXPECT_EQ(o->color, 1) << g->name();
    EXPECT_EQ(o->vOutlineType, Outline::OutlineType::Always) << g->name();
  }
  // Hiding the master hides the whole chain, though the others are listed separately.
  master->ShowHide_Outline(false);
  for (GameObject* g : {sign, star, moon}) EXPECT_FALSE(Listed(g->GetComponent<Outline>())) << g->name();
}

TEST_F(Outlines, TheBufferRenderSkipsADestroyedOutlineAndPutsBackTheOthers) {
  GameObject* keep = SpriteObject("Keep", {-2, 0, 0});
  GameObject* gone = SpriteObject("Gone", {2, 0, 0});
  for (GameObject* g : {keep, gone}) {
    auto* o = g->AddComponent<Outline>();
    o->vOutlineType = Outline::OutlineType::Always;
    o->OutlineAllChild = false;
  }
  // A layer other than the default one, so that a reset to 0 would not pass for putting the old
  // layer back.
  keep->setLayer(3);
  host.Step(2);
  ASSERT_EQ(Manager()->outlines.size(), 2u);
  engine::Destroy(gone);
  // Lets the destruction take effect before the buffer is rendered.
  host.Step(1);
  engine::Camera* outlineCamera = Manager()->OCamera.get();
  int drawnLayer = -1;
  engine::Material* drawnMaterial = nullptr;
  // The hook is a plain function with a void pointer, so its lambda cannot capture, and what it
  // needs travels in this struct.
  struct Watch {
    GameObject* keep;
    int* layer;
    engine::Material** material;
  } watch{keep, &drawnLayer, &drawnMaterial};
  // The sprite has the outline layer and material only while the camera draws. The hook looks at
  // it in that moment; after OnPreCull both are already put back.
  engine::Camera::SetRenderHook(
      [](engine::Camera&, void* w) {
        auto* watch = static_cast<Watch*>(w);
        *watch->layer = watch->keep->layer();
        *watch->material = watch->keep->GetComponent<engine::SpriteRenderer>()->sharedMaterial.get();
      },
      &watch);
  Manager()->OnPreCull();
  // The hook is static and points to a local variable, so it must be removed before the test ends.
  engine::Camera::SetRenderHook(nullptr, nullptr);
  EXPECT_EQ(drawnLayer, engine::LayerMask::NameToLayer("Outline")) << "drawn on the outline layer";
  EXPECT_EQ(drawnMaterial, Manager()->outline0Material.get());
  EXPECT_EQ(keep->layer(), 3) << "its own layer is back";
  // The sprite had no material of its own, and null has to come back as null.
  EXPECT_EQ(keep->GetComponent<engine::SpriteRenderer>()->sharedMaterial.get(), nullptr);
  EXPECT_NE(outlineCamera, nullptr);
}

TEST_F(Outlines, APointerOverAClickOutlineTogglesItOnEachPressAndAHoverOneShowsWhileOver) {
  GameObject* click = SpriteObject("Click", {-2, 0, 0});
  auto* c = click->AddComponent<Outline>();
  c->vOutlineType = Outline::OutlineType::Click;
  GameObject* hover = SpriteObject("Hover", {2, 0, 0});
  auto* h = hover->AddComponent<Outline>();
  h->vOutlineType = Outline::OutlineType::MouseOver;
  host.Step(2);
  for (GameObject* g : {click, hover}) {
    // The test added neither body nor collider, so the outline did. They let the pointer hit the
    // sprite, while being kinematic and a trigger keeps it from falling or pushing others.
    ASSERT_NE(g->GetComponent<engine::Rigidbody2D>(), nullptr) << g->name();
    EXPECT_TRUE(g->GetComponent<engine::Rigidbody2D>()->isKinematic());
    ASSERT_NE(g->GetComponent<engine::BoxCollider2D>(), nullptr) << g->name();
    EXPECT_TRUE(g->GetComponent<engine::BoxCollider2D>()->isTrigger());
  }
  // Input takes screen pixels, so the world point goes through the camera first.
  auto pointAt = [&](Vector3 world) {
    const Vector3 s = camera->WorldToScreenPoint(world);
    engine::InputFeed::SetPointerPosition({s.x, s.y});
  };
  // Press and release each get a frame of their own; set within one frame, the press would never
  // be seen. One call must toggle exactly once, so neither holding nor releasing may toggle again.
  auto press = [&] {
    engine::InputFeed::SetPointerButton(0, true);
    host.Step(1);
    engine::InputFeed::SetPointerButton(0, false);
    host.Step(1);
  };
  pointAt({-2, 0, 0});
  host.Step(2);
  // Checked before any press, as a click outline that reacted to hovering would spoil the counts
  // below.
  EXPECT_FALSE(Listed(c)) << "hovering alone does not toggle";
  press();
  EXPECT_TRUE(Listed(c));
  press();
  EXPECT_FALSE(Listed(c));
  pointAt({2, 0, 0});
  host.Step(2);
  EXPECT_TRUE(Listed(h));
  // An empty place that is still inside the view, which ends at y = 5, so the pointer leaves the
  // sprite but not the screen.
  pointAt({0, 4, 0});
  host.Step(2);
  EXPECT_FALSE(Listed(h)) << "the pointer left";
}

// Checks that missing content leads to a logged message and an idle manager, not to a crash or to
// sprites left on a wrong layer.
TEST(OutlinesWithoutContent, MissingShadersAndLayerAreLoggedAndNothingIsDrawn) {
  // Content with neither the shaders nor the "Outline" layer.
  const std::filesystem::path root = std::filesystem::temp_directory_path() / ("kl_outline_" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "Resources");
  std::ofstream(root / "build.json") << R"({"scenes": []})";
  engine::HeadlessHost host(root.string());
  GameObject* cam = GameObject::Create("Main Camera");
  cam->setTag("MainCamera");
  cam->AddComponent<engine::Camera>();
  GameObject* g = GameObject::Create("Star");
  g->AddComponent<engine::SpriteRenderer>();
  auto* o = g->AddComponent<Outline>();
  o->vOutlineType = Outline::OutlineType::Always;
  // Must exist before the frames run, because the message is written during them.
  engine::LogCapture log;
  host.Step(3);
  EXPECT_TRUE(log.ContainsSubstring("the outline shaders")) << ::testing::PrintToString(log.Texts());
  OutlineManager* m = cam->GetComponent<OutlineManager>();
  ASSERT_NE(m, nullptr);
  // Called directly, so the render path is exercised even if the host would skip it.
  m->OnPreCull();
  EXPECT_EQ(m->OnRenderImage(), nullptr);
  // The sprite is not moved to a layer that does not exist.
  EXPECT_EQ(g->layer(), 0);
  std::filesystem::remove_all(root);
}

// The desktop host: a listed sprite gets a line of its colour just outside its edge, none far
// from it, and the sprite itself keeps its own colour.
TEST_F(Outlines, TheDesktopHostDrawsTheLineAroundAListedSprite) {
  // The final 0 leaves a driver already chosen in the environment as it is.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  engine::DesktopHost desktop;
  engine::DesktopOptions opt;
  opt.width = 320;
  opt.height = 320;
  opt.hidden = true;
  opt.vsync = false;
  ASSERT_TRUE(desktop.Open(opt));
  // Lines about 6 pixels wide, so that a pixel 3 outside the edge is surely on the line.
  camera->gameObject()->AddComponent<OutlineManager>()->Thickness = 20;
  GameObject* g = SpriteObject("Star", {0, 0, 0});
  g->transform()->setLocalScale({2, 2, 1});  // 2 units of 10 across: 64 pixels
  auto* o = g->AddComponent<Outline>();
  o->vOutlineType = Outline::OutlineType::Always;
  // Screen y grows upwards while bitmap rows are counted from the top. In a picture 320 high, y =
  // 0 is therefore row 319.
  auto pixel = [&](const engine::Bitmap& img, Vector3 world) {
    const Vector3 s = camera->WorldToScreenPoint(world);
    return img.At(int(s.x), img.Height() - 1 - int(s.y));
  };
  struct Case {
    bool dark;
    engine::Rgba line;
  };
  // Both cases use the same sprite and the same manager, so the second also shows that the line
  // changes colour while running.
  for (const Case& c : {Case{false, {255, 0, 0, 255}}, Case{true, {0, 0, 0, 255}}}) {
    SCOPED_TRACE(c.dark ? "dark" : "coloured");
    // On the first pass this frame starts the outline and creates the materials, which the block
    // below changes.
    desktop.RunFrame(1.0 / 60);
    if (OutlineManager* m = Manager()) {
      m->darkOutlines = c.dark;
      // The material already exists by now, so the flag alone might not reach it; the test sets
      // the shader's value too.
      m->outlineShaderMaterial->SetInt("_Dark", c.dark ? 1 : 0);
    }
    desktop.RunFrame(1.0 / 60);
    desktop.RunFrame(1.0 / 60);
    const engine::Bitmap img = desktop.ReadPixels();
    // The view has 32 pixels to a unit and the sprite ends at x = 1. The edge point at 1.1 is thus
    // about 3 pixels outside, and the far one 2 units away along both axes.
    const engine::Rgba inside = pixel(img, {0, 0, 0}), edge = pixel(img, {1.1f, 0, 0}),
                       far = pixel(img, {3, 3, 0});
    EXPECT_GT(inside.g, 200) << "the sprite keeps its own colour";
    EXPECT_NEAR(edge.r, c.line.r, 40);
    EXPECT_NEAR(edge.g, c.line.g, 40);
    EXPECT_NEAR(edge.b, c.line.b, 40);
    EXPECT_LT(far.r, 50) << "no line far from the sprite";
  }
  o->ShowHide_Outline(false);
  desktop.RunFrame(1.0 / 60);
  const engine::Bitmap img = desktop.ReadPixels();
  // The background's red is 0.1 of 255, about 26, so a value below 50 means background.
  EXPECT_LT(pixel(img, {1.1f, 0, 0}).r, 50) << "a hidden outline is not drawn";
  desktop.Close();
}

// The outline buffer keeps its pixels while its sprites stand; a moved or recoloured sprite draws
// it again, so the line follows and every frame shows what one drawn afresh shows.
TEST_F(Outlines, AKeptOutlineBufferFollowsItsSprite) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  engine::DesktopHost desktop;
  engine::DesktopOptions opt;
  opt.width = 320;
  opt.height = 320;
  opt.hidden = true;
  opt.vsync = false;
  ASSERT_TRUE(desktop.Open(opt));
  camera->gameObject()->AddComponent<OutlineManager>()->Thickness = 20;
  GameObject* g = SpriteObject("Star", {0, 0, 0});
  g->transform()->setLocalScale({2, 2, 1});
  g->AddComponent<Outline>()->vOutlineType = Outline::OutlineType::Always;
  // Reads only red, which is high in the line and low in the background. The sprite is bright in
  // red as well, so the points must lie outside it.
  auto red = [&](const engine::Bitmap& img, Vector3 world) {
    const Vector3 s = camera->WorldToScreenPoint(world);
    return int(img.At(int(s.x), img.Height() - 1 - int(s.y)).r);
  };
  // Lets the buffer be drawn and then kept, so that the moves below start from a kept one.
  for (int i = 0; i < 3; ++i) desktop.RunFrame(1.0 / 60);
  // At 2.5 the sprite covers 1.5 to 3.5, so even with its line it stays inside the view. The jump
  // to -2.5 is far enough that a line left behind would stand apart.
  for (const float x : {0.0f, 2.5f, -2.5f}) {
    SCOPED_TRACE(x);
    g->transform()->setLocalPosition({x, 0, 0});
    desktop.RunFrame(1.0 / 60);
    desktop.RunFrame(1.0 / 60);
    const engine::Bitmap shown = desktop.ReadPixels();
    EXPECT_GT(red(shown, {x + 1.1f, 0, 0}), 200) << "no line beside the sprite";
    // The sprite ends at y = 1, so a point at y = 2 is a whole unit above it and beyond the line.
    EXPECT_LT(red(shown, {x + 1.1f, 2, 0}), 50) << "a line where the sprite is not";
    // The kept picture has to be read before this call, which makes the next frame draw everything
    // again. The two are then compared pixel by pixel, which also finds leftovers where no single
    // point is sampled.
    desktop.Invalidate();
    desktop.RunFrame(1.0 / 60);
    EXPECT_TRUE(shown.Pixels() == desktop.ReadPixels().Pixels()) << "the picture differs from one drawn afresh";
  }
  desktop.Close();
}

}  // namespace
