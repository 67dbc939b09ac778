/*
 * Draws small scenes into a hidden window through the desktop host and checks the pixels read
 * back, so sorting, masks, text, UI clicks and start-up failures are tested end to end. A test
 * opens the desktop, builds its objects, steps frames and then reads the picture; the fixture owns
 * the hosts, the textures and a temporary directory for files. One scene is checked twice, against
 * a stored image and at points worked out from its geometry. Expected pixel positions count from
 * the bottom left, while bitmaps are stored from the top row down.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/content/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/core/transform.h"
#include "engine/desktop/desktop_host.h"
#include "engine/host/headless_host.h"
#include "engine/image/image_codec.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/text_mesh_3d.h"

// Mesa's GL driver keeps allocations until process exit; they are not ours to free.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

using namespace engine;
namespace fs = std::filesystem;

namespace {

// KL_SOURCE_DIR comes from the build, so the golden is found, and rewritten, in the source tree
// whatever the working directory is.
const std::string kGoldenDir = std::string(KL_SOURCE_DIR) + "/tests/engine/desktop/golden";
// The expected positions below rest on this size: the UI centre is (160, 90).
constexpr int kW = 320, kH = 180;

// Tests call Open themselves, since some need another font or environment in place before the
// window exists.
class DesktopHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The last argument 0 keeps a driver already set in the environment; offscreen is only the
    // default, so the tests need no display.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // Process id plus test name keeps parallel runs and other tests out of this directory.
    tmp_ = fs::temp_directory_path() / ("kl_desktop_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(tmp_);
  }
  void TearDown() override {
    // The desktop closes while the textures are still alive, as the fixture's members are
    // destroyed only after TearDown.
    desktop.Close();
    std::error_code ec;
    // The error_code overload does not throw, so a failed clean-up cannot fail the test.
    fs::remove_all(tmp_, ec);
  }

  // Opens at the fixed size with vsync off, so frames do not wait for a display. Returns false on
  // failure, which callers assert before going on.
  bool Open(std::string font = kDefaultFontFile) {
    DesktopOptions o;
    o.width = kW;
    o.height = kH;
    o.hidden = true;
    o.vsync = false;
    o.fontFile = std::move(font);
    return desktop.Open(o);
  }

  // Fills w * h pixels of four bytes each, in RGBA order. The fixture keeps ownership and hands
  // out a raw pointer; it stays valid when textures_ grows, because only the unique_ptr moves, not
  // the texture.
  Texture2D* SolidTexture(int w, int h, Rgba fill) {
    auto t = std::make_unique<Texture2D>();
    t->width = w;
    t->height = h;
    for (int i = 0; i < w * h; ++i) t->pixels.insert(t->pixels.end(), {fill.r, fill.g, fill.b, fill.a});
    textures_.push_back(std::move(t));
    return textures_.back().get();
  }

  // Higher order values are drawn over lower ones. The renderer is returned so that a caller can
  // set flip, mask or draw mode before the first frame.
  SpriteRenderer* MakeSprite(const char* name, Sprite* s, Vector3 pos, int order) {
    GameObject* g = GameObject::Create(name);
    g->transform()->setPosition(pos);
    auto* r = g->AddComponent<SpriteRenderer>();
    r->sprite = s;
    r->sortingOrder = order;
    return r;
  }

  // The object is made detached and then attached, with a null parent for a canvas at the root.
  // The true flag is what callers rely on for Rt to find a RectTransform.
  static GameObject* MakeUi(const std::string& name, GameObject* parent) {
    return GameObject::Attach(GameObject::CreateDetached(name, true), parent);
  }
  // Gives null for an object with a plain Transform, and callers use the result unchecked, so pass
  // only objects made by MakeUi.
  static RectTransform* Rt(GameObject* g) { return dynamic_cast<RectTransform*>(g->transform()); }

  // The background is what the spot checks expect where nothing is drawn: 0.1, 0.15 and 0.3 times
  // 255 round to 26, 38 and 77. The tag lets Camera::main() find this camera.
  void MakeCamera() {
    GameObject* g = GameObject::Create("Main Camera");
    g->setTag("MainCamera");
    g->transform()->setPosition({0, 0, -10});
    auto* c = g->AddComponent<Camera>();
    c->backgroundColor = {0.1f, 0.15f, 0.3f, 1};
  }

  // Sprites in sort order (a flipped PNG sprite under a red one), a mask, a sliced sprite, a
  // line, a lit box and a canvas with Cyrillic text and a half-filled image.
  void BuildFixture() {
    // Positions and sizes here are tied to the golden image and to the spot checks, so moving an
    // object means updating both.
    MakeCamera();
    Texture2D* red = SolidTexture(4, 4, {230, 40, 40, 255});
    // 4 pixels at 2 per unit make a 2 by 2 square over x -7..-5, y 0..2. It overlaps the flipped
    // sprite, x -6..-4, y -1..1, in x -6..-5, y 0..1.
    MakeSprite("Red", Sprite::Create(red, {0, 0, 4, 4}, {0.5f, 0.5f}, 2), {-6, 1, 0}, 1);

    // Left half green, right half yellow, then mirrored by flipX.
    Bitmap halves(8, 8, Rgba{40, 200, 60, 255});
    for (int y = 0; y < 8; ++y)
      for (int x = 4; x < 8; ++x) halves.Set(x, y, {240, 220, 30, 255});
    std::string file = (tmp_ / "halves.png").string();
    // ASSERT macros need a function returning void, and a failure leaves only BuildFixture: the
    // calling test carries on with a partly built scene.
    ASSERT_EQ(WritePngFile(halves, file), "");
    auto png = std::make_unique<Texture2D>();
    // Only the file name is set; Decode reads the pixels back from disk, so this sprite covers the
    // file route while the others use pixels made in memory.
    png->file = file;
    textures_.push_back(std::move(png));
    Texture2D* pngTex = textures_.back().get();
    ASSERT_TRUE(pngTex->Decode());
    auto* flipped = MakeSprite("Flipped", Sprite::Create(pngTex, {0, 0, 8, 8}, {0.5f, 0.5f}, 4), {-5, 0, 0}, 0);
    flipped->flipX = true;

    Texture2D* white = SolidTexture(2, 2, {255, 255, 255, 255});
    GameObject* mask = GameObject::Create("Mask");
    mask->transform()->setPosition({0, 2, 0});
    mask->AddComponent<SpriteMask>()->sprite = Sprite::Create(white, {0, 0, 2, 2}, {0.5f, 0.5f}, 1);
    Texture2D* blue = SolidTexture(2, 2, {40, 90, 240, 255});
    // 2 pixels at 0.5 per unit give a 4-unit square, larger than the 2-unit mask and off its
    // centre, so part of it must be cut away.
    auto* masked = MakeSprite("Masked", Sprite::Create(blue, {0, 0, 2, 2}, {0.5f, 0.5f}, 0.5f), {0.5f, 2.5f, 0}, 0);
    masked->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;

    // A 6x6 frame: 2-pixel dark ring round a light centre, stretched as nine slices.
    Texture2D* frame = SolidTexture(6, 6, {60, 60, 60, 255});
    // Repaints the centre pixels 2 and 3 on both axes. The k loop stops before the fourth byte, so
    // alpha stays 255; pixel (2, 2) starts at byte (2 * 6 + 2) * 4 = 56.
    for (int y = 2; y < 4; ++y)
      for (int x = 2; x < 4; ++x)
        for (int k = 0; k < 3; ++k) frame->pixels[size_t((y * 6 + x) * 4 + k)] = 220;
    Sprite* frameSprite = Sprite::Create(frame, {0, 0, 6, 6}, {0.5f, 0.5f}, 6);
    // The 2-pixel borders match the dark ring. At 6 pixels per unit each is a third of a unit wide
    // and keeps that width when the sprite is sized to 5 by 1.5.
    frameSprite->border = {2, 2, 2, 2};
    auto* sliced = MakeSprite("Sliced", frameSprite, {0, -3, 0}, 0);
    sliced->drawMode = SpriteDrawMode::Sliced;
    sliced->setSize({5, 1.5f});

    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    line->positions = {{-9, -4.5f, 0}, {-4, -3.5f, 0}};
    line->startWidth = line->endWidth = 0.3f;
    line->startColor = line->endColor = {0.9f, 0.2f, 0.9f, 1};

    std::vector<Vector3> v;
    // The three low bits of i pick the signs of x, y and z, giving the eight corners of a unit
    // cube: i = 5 is binary 101, so (0.5, -0.5, 0.5).
    for (int i = 0; i < 8; ++i) v.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
    // Two triangles a face, 36 indices in all. The first six use corners 0 to 3, the face at z =
    // -0.5 that looks towards the camera before the box is turned.
    Mesh* cube = Mesh::Create(v, {0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6, 0, 1, 5, 0, 5, 4,
                                  2, 6, 7, 2, 7, 3, 0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5});
    GameObject* box = GameObject::Create("Box");
    box->transform()->setPosition({6, 0.5f, 0});
    box->transform()->setRotation(EulerToQuaternion({30, 45, 0}));
    box->transform()->setLocalScale({3, 3, 3});
    box->AddComponent<MeshFilter>()->mesh = cube;
    box->AddComponent<MeshRenderer>()->materialColor = {1, 0.55f, 0.1f, 1};

    // A null parent puts the canvas at the root; the label and bar are placed relative to its
    // centre.
    GameObject* canvas = MakeUi("Canvas", nullptr);
    canvas->AddComponent<Canvas>();
    GameObject* label = MakeUi("Label", canvas);
    Rt(label)->sizeDelta = {200, 40};
    Rt(label)->anchoredPosition = {0, 60};
    auto* text = label->AddComponent<Text>();
    text->setText("<b>Привет</b>");
    text->fontSize = 28;
    text->alignment = TextAnchor::MiddleCenter;
    GameObject* bar = MakeUi("Bar", canvas);
    // Centred at (160 + 100, 90 - 70) = (260, 20), the bar spans x 220..300. Filled to one half it
    // should colour 220..260 and leave the rest as background.
    Rt(bar)->sizeDelta = {80, 16};
    Rt(bar)->anchoredPosition = {100, -70};
    auto* img = bar->AddComponent<engine::Image>();
    img->color = {0.1f, 0.8f, 0.7f, 1};
    img->type = ImageType::Filled;
    img->setFillAmount(0.5f);
  }

  // Members are built in this order and destroyed in reverse, so host outlives desktop.
  HeadlessHost host;
  DesktopHost desktop;
  fs::path tmp_;
  // Owns the textures that sprites are given as raw pointers.
  std::vector<std::unique_ptr<Texture2D>> textures_;
};

// Flips y so tests can use the UI's bottom-left origin: in a picture 180 high, y 0 reads row 179
// and y 90 reads row 89.
Rgba At(const Bitmap& b, int x, int yFromBottom) { return b.At(x, b.Height() - 1 - yFromBottom); }

// GPU rounding of colours like 0.7 * 255 may land either side.
::testing::AssertionResult Near(Rgba got, Rgba want) {
  // Widened to int so the difference can be negative before abs.
  auto d = [](uint8_t a, uint8_t b) { return std::abs(int(a) - int(b)); };
  // Each channel may be off by 2, alpha included. For example 0.7 * 255 is 178.5, so both 178 and
  // 179 match a wanted 179.
  if (d(got.r, want.r) <= 2 && d(got.g, want.g) <= 2 && d(got.b, want.b) <= 2 && d(got.a, want.a) <= 2)
    return ::testing::AssertionSuccess();
  // The casts print numbers; a uint8_t would be streamed as a character.
  return ::testing::AssertionFailure() << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b) << ","
                                       << int(got.a) << ") want (" << int(want.r) << "," << int(want.g) << ","
                                       << int(want.b) << "," << int(want.a) << ")";
}

// Takes the whole route from Execute to a PNG on disk, then compares it with the golden channel by
// channel.
TEST_F(DesktopHostTest, FixtureSceneMatchesGolden) {
  ASSERT_TRUE(Open());
  BuildFixture();
  std::string shot = (tmp_ / "shot.png").string();
  // Execute runs the frames and writes the picture itself; 0 is its success status.
  ASSERT_EQ(desktop.Execute({shot, 3, ""}), 0);
  std::ifstream in(shot, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  ImageResult got = DecodeImage(bytes);
  ASSERT_TRUE(got.Ok()) << got.error;
  ASSERT_EQ(got.value->Width(), kW);
  ASSERT_EQ(got.value->Height(), kH);

  std::string golden = kGoldenDir + "/fixture_scene.png";
  // Any value of the variable triggers this, even 0. The fresh shot replaces the golden before it
  // is loaded, so in such a run the comparison below is of the shot with itself.
  if (std::getenv("KL_UPDATE_GOLDEN")) {
    fs::create_directories(kGoldenDir);
    fs::copy_file(shot, golden, fs::copy_options::overwrite_existing);
  }
  std::ifstream gin(golden, std::ios::binary);
  // A missing golden fails the test rather than skipping it, and the message tells how to create
  // one.
  ASSERT_TRUE(gin) << "missing golden " << golden << " (KL_UPDATE_GOLDEN=1 writes it)";
  std::vector<uint8_t> gbytes((std::istreambuf_iterator<char>(gin)), {});
  ImageResult want = DecodeImage(gbytes);
  ASSERT_TRUE(want.Ok()) << want.error;
  ASSERT_EQ(want.value->Width(), kW);
  ASSERT_EQ(want.value->Height(), kH);
  // Both sizes were asserted equal above, so one index serves both arrays.
  const auto& a = got.value->Pixels();
  const auto& b = want.value->Pixels();
  // Counts channels, not pixels, so one wrong pixel can add more than one.
  size_t off = 0;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::abs(int(a[i]) - int(b[i])) > 2) ++off;
  // Saved outside tmp_, which TearDown deletes, so the failing picture can still be looked at
  // afterwards.
  if (off) fs::copy_file(shot, fs::path(::testing::TempDir()) / "desktop_fixture_actual.png", fs::copy_options::overwrite_existing);
  EXPECT_EQ(off, 0u) << "channels off by more than 2/255; actual saved to " << ::testing::TempDir();
}

// Independent of the golden: spot checks of sort order, flip, mask and box shading.
TEST_F(DesktopHostTest, FixtureSceneSpotChecks) {
  ASSERT_TRUE(Open());
  BuildFixture();
  desktop.RunFrame(1.0 / 60);
  Bitmap img = desktop.ReadPixels();
  ASSERT_EQ(img.Width(), kW);
  Camera* cam = Camera::main();
  // Projects a world point with the scene's own camera and reads the pixel there, so the checks
  // below can be written in world units. The fraction is cut off, so points should lie well inside
  // an area, not on its edge.
  auto px = [&](Vector3 world) {
    Vector3 s = cam->WorldToScreenPoint(world);
    return At(img, int(s.x), int(s.y));
  };
  // Red (order 1) covers the overlap with the flipped sprite (order 0).
  EXPECT_TRUE(Near(px({-5.5f, 0.5f, 0}), Rgba{230, 40, 40, 255}));
  // flipX: the texture's right (yellow) half shows on the left.
  EXPECT_TRUE(Near(px({-5.5f, -0.5f, 0}), Rgba{240, 220, 30, 255}));
  // On the right the texture's left half shows. Both flip samples use y -0.5, below the red
  // sprite's lower edge at y 0.
  EXPECT_TRUE(Near(px({-4.5f, -0.5f, 0}), Rgba{40, 200, 60, 255}));
  // The masked sprite spans (-1.5..2.5, 0.5..4.5) but shows only inside the mask (-1..1, 1..3).
  EXPECT_TRUE(Near(px({0.5f, 2.5f, 0}), Rgba{40, 90, 240, 255}));
  EXPECT_TRUE(Near(px({2.2f, 0.8f, 0}), Rgba{26, 38, 77, 255}));  // background
  // Sliced: corners stay dark at their width, the middle stays light.
  EXPECT_TRUE(Near(px({-2.4f, -3, 0}), Rgba{60, 60, 60, 255}));
  EXPECT_TRUE(Near(px({0, -3, 0}), Rgba{220, 220, 220, 255}));
  // The box is lit: orange-ish and not flat black.
  Rgba box = px({6, 0.5f, -1.5f});
  // Lighting scales the material colour, so only loose bounds are tested: bright enough in red,
  // and more red than blue.
  EXPECT_GT(box.r, 100);
  EXPECT_GT(box.r, box.b);
  // The half-filled image: its left half drawn, its right half not.
  Rgba bar = At(img, kW / 2 + 100 - 20, kH / 2 - 70);
  // x 240 lies in the filled half 220..260. The next check reads x 280, inside the bar's rectangle
  // but past the fill, and wants the background.
  EXPECT_TRUE(Near(bar, Rgba{26, 204, 179, 255}));
  EXPECT_TRUE(Near(At(img, kW / 2 + 100 + 20, kH / 2 - 70), Rgba{26, 38, 77, 255}));
}

// Replays a pointer script through the input and UI code and sees its effect in the picture: the
// click handler turns the blue button red.
TEST_F(DesktopHostTest, ScriptedClickOnButtonChangesWhatIsDrawn) {
  ASSERT_TRUE(Open());
  MakeCamera();
  GameObject* canvas = MakeUi("Canvas", nullptr);
  canvas->AddComponent<Canvas>();
  GameObject* g = MakeUi("Button", canvas);
  // Centred on (160, 90), the button covers x 110..210 and y 60..120, so the scripted point hits
  // its middle.
  Rt(g)->sizeDelta = {100, 60};
  auto* img = g->AddComponent<engine::Image>();
  img->color = {0, 0, 1, 1};
  auto* button = g->AddComponent<Button>();
  button->onClick.AddListener([img] { img->color = {1, 0, 0, 1}; });
  // Screen pixels, origin bottom-left: the button sits at the centre.
  ASSERT_TRUE(desktop.SetScriptJson(R"([{"t": 0.05, "x": 160, "y": 90, "down": false},
                                        {"t": 0.10, "x": 160, "y": 90, "down": true},
                                        {"t": 0.10, "x": 160, "y": 90, "down": false}])"));
  // One frame of 1/60 s ends before the first script entry at 0.05 s, so this picture shows the
  // button untouched.
  desktop.RunFrame(1.0 / 60);
  Rgba before = At(desktop.ReadPixels(), 160, 90);
  EXPECT_GT(before.b, 150);
  EXPECT_LT(before.r, 50);
  // With the first frame this makes 16 frames, about 0.27 s, which is past the last entry at 0.10
  // s and leaves frames over for the new colour to be drawn.
  for (int i = 0; i < 15; ++i) desktop.RunFrame(1.0 / 60);
  Rgba after = At(desktop.ReadPixels(), 160, 90);
  EXPECT_GT(after.r, 150) << "the click did not reach the button";
  EXPECT_LT(after.b, 50);
}

// Rich-text tags colour and size their own runs; a label with rich text off shows them as letters.
TEST_F(DesktopHostTest, TextTagsColourAndSizeTheirRuns) {
  ASSERT_TRUE(Open());
  MakeCamera();
  GameObject* canvas = MakeUi("Canvas", nullptr);
  canvas->AddComponent<Canvas>();
  auto label = [&](const char* name, float y, const std::string& s, bool rich) {
    GameObject* g = MakeUi(name, canvas);
    // Rows 50 high and 55 apart leave a gap of 5, so the bands scanned below do not share pixels.
    Rt(g)->sizeDelta = {300, 50};
    Rt(g)->anchoredPosition = {0, y};
    auto* t = g->AddComponent<Text>();
    t->setText(s);
    t->fontSize = 20;
    t->alignment = TextAnchor::MiddleCenter;
    t->supportRichText = rich;
    return t;
  };
  // Both runs have the same four letters and the text is centred, so the colour changes at the
  // middle of the picture and each half should hold one colour.
  label("Colours", 55, "<color=#ff2020>ЖЖЖЖ</color><color=#20ff20>ЖЖЖЖ</color>", true);
  label("Sized", 0, "<size=40>ЖЖ</size>", true);
  label("Plain", -55, "<size=40>ЖЖ</size>", false);
  desktop.RunFrame(1.0 / 60);
  Bitmap img = desktop.ReadPixels();
  struct Ink {
    // top and bottom start outside the picture, so the first lit pixel replaces both.
    int red = 0, green = 0, lit = 0, top = -1, bottom = kH;
  };
  // Scans an inclusive rectangle, y counted from the bottom, and gathers colour counts and the
  // vertical extent of the letters.
  auto ink = [&](int y0, int y1, int x0, int x1) {
    Ink k;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        Rgba p = At(img, x, y);
        // White letters have both channels high and count as neither red nor green. The
        // background, about (26, 38, 77), is too dark to count as lit.
        if (p.r > 150 && p.g < 110) ++k.red;
        if (p.g > 150 && p.r < 110) ++k.green;
        if (p.r > 150 || p.g > 150) {
          ++k.lit;
          k.top = std::max(k.top, y);
          k.bottom = std::min(k.bottom, y);
        }
      }
    return k;
  };
  const int cy = kH / 2;
  Ink left = ink(cy + 55 - 25, cy + 55 + 25, 10, kW / 2 - 1), right = ink(cy + 55 - 25, cy + 55 + 25, kW / 2, kW - 10);
  EXPECT_GT(left.red, 20) << "the first run is red";
  EXPECT_EQ(left.green, 0);
  EXPECT_GT(right.green, 20) << "the second run is green";
  EXPECT_EQ(right.red, 0);
  Ink sized = ink(cy - 25, cy + 25, 10, kW - 10), plain = ink(cy - 55 - 25, cy - 55 + 25, 10, kW - 10);
  // Without these checks an undrawn label would pass the last test: its extent would be -1 - 180 =
  // -181, which is below 22.
  ASSERT_GT(sized.lit, 0);
  ASSERT_GT(plain.lit, 0);
  // 22 rows is the dividing line between letters of size 40 and of size 20.
  EXPECT_GT(sized.top - sized.bottom, 22) << "<size=40> letters are about twice the label's 20";
  EXPECT_LT(plain.top - plain.bottom, 22) << "with rich text off the tags are small letters";
}

// A world-space label of the rich-text kit colours its tagged run too.
TEST_F(DesktopHostTest, WorldTextTagsColourTheirRun) {
  ASSERT_TRUE(Open());
  MakeCamera();
  GameObject* g = GameObject::Create("Label");
  auto* t = g->AddComponent<TextMesh3D>();
  // If the tags were not parsed, their characters would be drawn in the label's default colour,
  // which the white count below would find.
  t->text = "<color=#ff2020>ЖЖЖ</color>";
  t->fontSize = 100;
  desktop.RunFrame(1.0 / 60);
  Bitmap img = desktop.ReadPixels();
  int red = 0, white = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      Rgba p = At(img, x, y);
      if (p.r > 150 && p.g < 110) ++red;
      // A run coloured ff2020 has blue at 32, so neither its inside nor its blended edges reach
      // 200 in blue.
      if (p.r > 200 && p.g > 200 && p.b > 200) ++white;
    }
  EXPECT_GT(red, 20) << "the run is drawn red";
  EXPECT_EQ(white, 0) << "no tag letters in the label's own white";
}

TEST_F(DesktopHostTest, MissingFontLogsAndDrawsTheRest) {
  // The capture starts before Open so that a message logged while opening is caught too.
  LogCapture log;
  // Open still succeeds without the font: only text is lost, and the bar checked at the end must
  // be drawn as usual.
  ASSERT_TRUE(Open((tmp_ / "no-such-font.ttf").string()));
  BuildFixture();
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(desktop.RunFrame(1.0 / 60));
  EXPECT_TRUE(log.ContainsSubstring("no-such-font.ttf' cannot be opened"));
  Bitmap img = desktop.ReadPixels();
  EXPECT_TRUE(Near(At(img, kW / 2 + 100 - 20, kH / 2 - 70), Rgba{26, 204, 179, 255}));
}

TEST_F(DesktopHostTest, MissingAudioDeviceFallsBackToSilence) {
  const char* old = std::getenv("SDL_AUDIODRIVER");
  // Copied at once, because the setenv call may overwrite the storage getenv points to.
  std::string saved = old ? old : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  // The result is kept and asserted only after the variable is restored, so a failure here cannot
  // pass the bogus driver on to later tests in the process.
  bool opened = Open();
  if (old) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else unsetenv("SDL_AUDIODRIVER");
  ASSERT_TRUE(opened);
  MakeCamera();
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(desktop.RunFrame(1.0 / 60));
  EXPECT_EQ(desktop.ReadPixels().Width(), kW);
}

// The three calls must report failure by returning false. No frame has run yet, so there is no
// picture to save, and the refused call must leave no file behind.
TEST_F(DesktopHostTest, BrokenScriptIsRefusedAndScreenshotNeedsAFrame) {
  ASSERT_TRUE(Open());
  LogCapture log;
  EXPECT_FALSE(desktop.SetScriptJson("{not json"));
  EXPECT_FALSE(desktop.LoadScript((tmp_ / "missing.json").string()));
  EXPECT_FALSE(desktop.RenderToPng((tmp_ / "none.png").string()));
  EXPECT_FALSE(fs::exists(tmp_ / "none.png"));
  EXPECT_TRUE(log.ContainsSubstring("cannot be read"));
}

}  // namespace
