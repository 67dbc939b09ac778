/*
 * Covers the UI from single controls to whole canvases: clicks and change events, text entry,
 * alpha, layout groups, polygon triangulation, raycasts and rect masks. MakeCanvas and MakeImage
 * build the scenes in screen pixels, so expected hits can be read straight from the coordinates.
 * Tests that depend on world positions call host.Step first, because layout runs during the frame.
 * Control tests call handlers and setters directly and check events, state and labels at once.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/rect_transform.h"
#include "engine/host/headless_host.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/triangulator.h"
#include "engine/ui/ui_raycaster.h"
#include "engine/ui/ui_screen.h"
#include "tests/engine/ui/ui_test_support.h"

using namespace engine;

namespace {

class Ui : public ui_test::ScreenTest {};

using ui_test::MakeUi;
using ui_test::Rt;

// A root canvas with its rect laid over the screen.
GameObject* MakeCanvas(const std::string& name, int order) {
  GameObject* c = MakeUi(name, nullptr);
  // Root canvases are told apart by this order; the raycast test relies on the higher one being
  // hit first.
  c->AddComponent<Canvas>()->sortingOrder = order;
  return c;
}

// An image placed by its centre (anchored at the canvas centre = screen centre).
Image* MakeImage(const std::string& name, GameObject* parent, Vector2 screenCentre, Vector2 size) {
  GameObject* g = MakeUi(name, parent);
  Rt(g)->sizeDelta = size;
  // The anchor is the screen's centre, so that centre, (400, 300), is taken off to turn a screen
  // point into an offset. For a nested image the result is an offset from its parent, and the
  // point given is the true one only if the parent is centred on the screen too.
  Rt(g)->anchoredPosition = screenCentre - Vector2(400, 300);
  return g->AddComponent<Image>();
}

TEST_F(Ui, ButtonClickNeedsEnabledAndInteractable) {
  GameObject* canvas = MakeCanvas("C", 0);
  Image* img = MakeImage("B", canvas, {400, 300}, {100, 40});
  auto* b = img->gameObject()->AddComponent<Button>();
  int clicks = 0;
  b->onClick.AddListener([&] { ++clicks; });
  // Calls the handler itself, so the button alone decides whether the click counts; nothing is
  // raycast.
  b->OnPointerClick();
  EXPECT_EQ(clicks, 1);

  b->setInteractable(false);
  b->OnPointerClick();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(img->tint(), b->colors.disabledColor);

  b->setInteractable(true);
  b->setEnabled(false);  // enabled flag is separate state: interactable stays true
  EXPECT_TRUE(b->interactable());
  b->OnPointerClick();
  EXPECT_EQ(clicks, 1);

  b->setEnabled(true);
  auto* group = canvas->AddComponent<CanvasGroup>();
  // A group above the button blocks it as well, although the button's own flag stays true.
  group->interactable = false;
  b->OnPointerClick();
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(b->IsInteractable());
  // Restored before the listeners are removed, so the last click is silent for lack of listeners
  // and not because it is blocked.
  group->interactable = true;

  b->onClick.RemoveAllListeners();
  b->OnPointerClick();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(img->color, Color::white());  // tints never overwrite the designer's colour
}

TEST_F(Ui, DropdownFiresOnlyOnChangeAndClamps) {
  GameObject* canvas = MakeCanvas("C", 0);
  auto* caption = MakeUi("Caption", canvas)->AddComponent<Text>();
  auto* dd = MakeUi("D", canvas)->AddComponent<Dropdown>();
  dd->captionText = caption;
  std::vector<int> fired;
  dd->onValueChanged.AddListener([&](int v) { fired.push_back(v); });
  dd->AddOptions(std::vector<std::string>{"a", "b", "c"});
  // Adding options shows the first one without an event: the value was 0 and still is.
  EXPECT_EQ(caption->text(), "a");
  struct Case { int set; int expect; bool fires; };
  // 9 is clamped to the last index, 2, and -3 to 0. Both fire because the clamped value differs
  // from the old one. The final 0 repeats the value and stays silent, so it is the result of
  // clamping that is compared, not the request.
  for (Case c : {Case{1, 1, true}, Case{1, 1, false}, Case{9, 2, true}, Case{-3, 0, true}, Case{0, 0, false}}) {
    size_t before = fired.size();
    dd->setValue(c.set);
    EXPECT_EQ(dd->value(), c.expect) << c.set;
    EXPECT_EQ(fired.size() - before, c.fires ? 1u : 0u) << c.set;
    // The caption follows the value even when nothing fires.
    EXPECT_EQ(caption->text(), dd->options[size_t(c.expect)].text);
  }
  dd->SetValueWithoutNotify(2);
  EXPECT_EQ(dd->value(), 2);
  EXPECT_EQ(caption->text(), "c");
  EXPECT_EQ(fired, (std::vector<int>{1, 2, 0}));
  dd->ClearOptions();
  // Clearing falls back to 0 and an empty caption, so no index into the old list survives.
  EXPECT_EQ(dd->value(), 0);
  EXPECT_EQ(caption->text(), "");
  dd->Show();
  // A dropdown with no options still opens.
  EXPECT_TRUE(dd->IsExpanded());
}

TEST_F(Ui, InputFieldChangeEventsAndLimit) {
  GameObject* canvas = MakeCanvas("C", 0);
  auto* in = MakeUi("I", canvas)->AddComponent<InputField>();
  std::vector<std::string> fired;
  in->onValueChanged.AddListener([&](std::string s) { fired.push_back(s); });
  in->setText("abc");
  // The same text again is no change and fires nothing.
  in->setText("abc");
  in->SetTextWithoutNotify("quiet");
  // The limit arrives when the field already holds the longer "quiet"; the check below concerns
  // the text set after it.
  in->characterLimit = 3;
  in->setText("Привет");
  // The limit counts characters, not bytes: three Cyrillic letters take six bytes in UTF-8, and a
  // cut at three bytes would split one.
  EXPECT_EQ(in->text(), "При");
  EXPECT_EQ(fired, (std::vector<std::string>{"abc", "При"}));
}

// What a child types is shown as typed: "<b>Ann" is six letters, not a bold name.
TEST_F(Ui, TypedTextIsNeverMarkup) {
  GameObject* canvas = MakeCanvas("C", 0);
  GameObject* g = MakeUi("I", canvas);
  auto* label = MakeUi("T", g)->AddComponent<Text>();
  // Markup has to be on at the start, or the check further down that it was switched off would
  // prove nothing.
  ASSERT_TRUE(label->supportRichText);
  auto* in = g->AddComponent<InputField>();
  in->textComponent = label;
  in->setText("<b>Ann");
  EXPECT_FALSE(label->supportRichText);
  EXPECT_EQ(label->text(), "<b>Ann");
  // All six characters are visible; as markup the tag would leave three.
  EXPECT_EQ(label->visibleLength(), 6u);
}

// A password field keeps what was typed but its label shows one dot per character.
TEST_F(Ui, PasswordFieldShowsDots) {
  GameObject* canvas = MakeCanvas("C", 0);
  GameObject* g = MakeUi("I", canvas);
  auto* label = MakeUi("T", g)->AddComponent<Text>();
  auto* in = g->AddComponent<InputField>();
  in->textComponent = label;
  in->contentType = InputContentType::Password;
  // Seven characters make seven dots, although the text is 13 bytes long in UTF-8.
  in->setText("Пароль1");
  EXPECT_EQ(in->text(), "Пароль1");
  EXPECT_EQ(label->text(), "•••••••");
  // The type is changed before the new text is set, and the label then shows the letters again.
  in->contentType = InputContentType::Standard;
  in->setText("open");
  EXPECT_EQ(label->text(), "open");
}

TEST_F(Ui, AlphaMultipliesDownCanvasGroupsAndRenderer) {
  GameObject* canvas = MakeCanvas("C", 0);
  canvas->AddComponent<CanvasGroup>()->alpha = 0.5f;
  GameObject* mid = MakeUi("M", canvas);
  auto* midGroup = mid->AddComponent<CanvasGroup>();
  midGroup->alpha = 0.5f;
  Image* img = MakeImage("I", mid, {400, 300}, {10, 10});
  img->color.a = 0.8f;
  img->canvasRenderer()->SetAlpha(0.5f);
  // Four factors multiply: the colour's 0.8, both groups and the renderer, giving 0.1.
  EXPECT_FLOAT_EQ(img->EffectiveAlpha(), 0.8f * 0.5f * 0.5f * 0.5f);
  // The canvas's group drops out, so one 0.5 less leaves 0.2.
  midGroup->ignoreParentGroups = true;
  EXPECT_FLOAT_EQ(img->EffectiveAlpha(), 0.8f * 0.5f * 0.5f);
  // A disabled group counts for nothing, and neither does its wish to ignore its parents. Its own
  // 0.5 goes and the canvas's 0.5 comes back, so the result is again 0.2.
  midGroup->setEnabled(false);
  EXPECT_FLOAT_EQ(img->EffectiveAlpha(), 0.8f * 0.5f * 0.5f);
  EXPECT_FLOAT_EQ(img->color.a, 0.8f);  // renderer alpha is kept apart from the colour
}

TEST_F(Ui, HorizontalAndVerticalGroupsPlaceChildren) {
  // In the upper left case the first child's centre is -100 + 10 + 20 = -70 across and 50 - 5 - 10
  // = 35 up; the second is one gap further, at -100 + 10 + 40 + 10 + 30 = -10. Centred, the row of
  // 40 + 10 + 60 = 110 starts at -55, which gives -35 and 25. Controlled, each child gets 85 of
  // the width and the full inner height of 90.
  struct Case {
    bool vertical;
    TextAnchor align;
    bool control;
    std::vector<Vector2> centres;  // child centres relative to the group's centre
    std::vector<Vector2> sizes;
  };
  // Group 200x100, padding l10 r10 t5 b5, spacing 10, children 40x20 and 60x30.
  std::vector<Case> cases{
      {false, TextAnchor::UpperLeft, false, {{-70, 35}, {-10, 30}}, {{40, 20}, {60, 30}}},
      {false, TextAnchor::MiddleCenter, false, {{-35, 0}, {25, 0}}, {{40, 20}, {60, 30}}},
      {false, TextAnchor::LowerRight, false, {{0, -35}, {60, -30}}, {{40, 20}, {60, 30}}},
      {true, TextAnchor::UpperLeft, false, {{-70, 35}, {-60, 0}}, {{40, 20}, {60, 30}}},
      // Controlled with force expand: children share the inner space (180 - 10) / 2 each.
      {false, TextAnchor::UpperLeft, true, {{-47.5f, 0}, {47.5f, 0}}, {{85, 90}, {85, 90}}},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    GameObject* canvas = MakeCanvas("C", 0);
    GameObject* group = MakeUi("G", canvas);
    Rt(group)->sizeDelta = {200, 100};
    // The two branches give different pointer types, so one is cast to the shared base for the
    // conditional to compile.
    HorizontalOrVerticalLayoutGroup* lg = c.vertical ? static_cast<HorizontalOrVerticalLayoutGroup*>(group->AddComponent<VerticalLayoutGroup>())
                                                     : group->AddComponent<HorizontalLayoutGroup>();
    lg->padding = {10, 10, 5, 5};
    lg->spacing = 10;
    lg->childAlignment = c.align;
    // One flag drives both axes, so a case either keeps the children's own sizes or hands both to
    // the group.
    lg->childControlWidth = lg->childControlHeight = c.control;
    std::vector<RectTransform*> kids;
    for (Vector2 s : {Vector2(40, 20), Vector2(60, 30)}) {
      GameObject* k = MakeUi("K", group);
      Rt(k)->sizeDelta = s;
      kids.push_back(Rt(k));
    }
    host.Step();  // layout runs in the LateUpdate phase
    for (size_t k = 0; k < kids.size(); ++k) {
      Vector3 corners[4];
      kids[k]->GetWorldCorners(corners);
      // The middle of two opposite corners is the centre in screen pixels; taking off the screen's
      // centre makes it relative to the group.
      Vector2 centre = (Vector2(corners[0]) + Vector2(corners[2])) * 0.5f - Vector2(400, 300);
      EXPECT_NEAR(centre.x, c.centres[k].x, 1e-3) << "case " << i << " child " << k;
      EXPECT_NEAR(centre.y, c.centres[k].y, 1e-3) << "case " << i << " child " << k;
      EXPECT_NEAR(kids[k]->rect().width, c.sizes[k].x, 1e-3) << "case " << i;
      EXPECT_NEAR(kids[k]->rect().height, c.sizes[k].y, 1e-3) << "case " << i;
    }
    // Removing the canvas takes the group and its children with it, so the next case starts empty.
    Runtime::DestroyImmediate(canvas);
  }
}

TEST_F(Ui, TriangulatesConcavePolygonInEitherWinding) {
  // An L shape: area 3, six corners, one reflex vertex.
  std::vector<Vector2> l{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  for (bool reversed : {false, true}) {
    // A fresh copy each time, so that reversing does not alter the original outline.
    auto pts = l;
    if (reversed) std::reverse(pts.begin(), pts.end());
    auto tris = Triangulator::Triangulate(pts);
    // A simple polygon of n corners gives n - 2 triangles: 4 here, with three indices each.
    ASSERT_EQ(tris.size(), 12u);
    // The sign of the area tells the winding. Multiplying each triangle's area by it gives a
    // positive number when both turn the same way, in either direction.
    float polygonSign = Triangulator::SignedArea(pts) > 0 ? 1.f : -1.f;
    float total = 0;
    for (size_t t = 0; t < tris.size(); t += 3) {
      float a = Triangulator::SignedArea({pts[size_t(tris[t])], pts[size_t(tris[t + 1])], pts[size_t(tris[t + 2])]});
      EXPECT_GT(a * polygonSign, 0) << "triangle wound like the polygon";
      total += std::abs(a);
      // No triangle may cover the notch (1.5, 1.5) outside the L.
      Vector2 c = (pts[size_t(tris[t])] + pts[size_t(tris[t + 1])] + pts[size_t(tris[t + 2])]) / 3.0f;
      // The notch is where both x and y are above 1, so a triangle centred there would lie outside
      // the shape.
      EXPECT_FALSE(c.x > 1 && c.y > 1);
    }
    // The pieces must add up to the whole; together with the equal winding this rules out gaps and
    // overlaps.
    EXPECT_NEAR(total, 3.0f, 1e-5);
  }
  // Two points enclose nothing, so the result is empty.
  EXPECT_TRUE(Triangulator::Triangulate({{0, 0}, {1, 1}}).empty());
}

TEST_F(Ui, RaycastOrdersCanvasesSiblingsAndHonoursBlocking) {
  GameObject* low = MakeCanvas("Low", 0);
  GameObject* high = MakeCanvas("High", 5);
  Image* back = MakeImage("Back", high, {400, 300}, {200, 200});
  Image* front = MakeImage("Front", high, {400, 300}, {100, 100});
  Image* under = MakeImage("Under", low, {400, 300}, {300, 300});
  // The canvases are placed during the frame, so the rays need one step first.
  host.Step();
  auto hits = UiRaycaster::RaycastAll({400, 300});
  // Topmost first: the higher canvas comes before the lower one, and within a canvas the later
  // sibling, drawn on top, comes first.
  EXPECT_EQ(hits, (std::vector<Graphic*>{front, back, under}));
  // x = 480 is outside Front (350..450) but inside Back (300..500) and Under (250..550).
  EXPECT_EQ(UiRaycaster::RaycastAll({400 + 80, 300}), (std::vector<Graphic*>{back, under}));
  EXPECT_TRUE(UiRaycaster::RaycastAll({10, 10}).empty());

  front->gameObject()->SetAsFirstSibling();  // now drawn first, below Back
  EXPECT_EQ(UiRaycaster::RaycastAll({400, 300}), (std::vector<Graphic*>{back, front, under}));

  // This takes out Back alone, while the group below takes out everything on its canvas. When the
  // group lets rays through again, Front returns and Back does not.
  back->raycastTarget = false;
  auto* group = high->AddComponent<CanvasGroup>();
  group->blocksRaycasts = false;
  EXPECT_EQ(UiRaycaster::RaycastAll({400, 300}), (std::vector<Graphic*>{under}));
  group->blocksRaycasts = true;
  EXPECT_EQ(UiRaycaster::RaycastAll({400, 300}), (std::vector<Graphic*>{front, under}));

  // 10 now beats High's 5, and the new order counts at once, without a step.
  low->GetComponent<Canvas>()->sortingOrder = 10;
  EXPECT_EQ(UiRaycaster::RaycastAll({400, 300}), (std::vector<Graphic*>{under, front}));
}

TEST_F(Ui, AlphaThresholdUsesSpritePixels) {
  GameObject* canvas = MakeCanvas("C", 0);
  Image* img = MakeImage("I", canvas, {400, 300}, {100, 100});
  // 2x2 texture, bottom-up rows: bottom row opaque, top row transparent.
  auto texOwner = std::make_unique<Texture2D>();
  // The sprite is given a raw pointer, so texOwner stays in scope to keep the texture alive while
  // rays are cast.
  Texture2D* tex = texOwner.get();
  tex->width = tex->height = 2;
  tex->pixels = {255, 255, 255, 255, 255, 255, 255, 255, 0, 0, 0, 0, 0, 0, 0, 0};
  img->sprite = Sprite::Create(tex, {0, 0, 2, 2}, {0.5f, 0.5f});
  img->alphaHitTestMinimumThreshold = 0.5f;
  host.Step();
  // The image covers y 250..350, so 270 falls in its lower, opaque half and 330 in the upper,
  // transparent one.
  EXPECT_EQ(UiRaycaster::RaycastAll({400, 270}), (std::vector<Graphic*>{img}));
  EXPECT_TRUE(UiRaycaster::RaycastAll({400, 330}).empty());
  // A threshold of 0 lets the transparent half be hit again.
  img->alphaHitTestMinimumThreshold = 0;
  EXPECT_EQ(UiRaycaster::RaycastAll({400, 330}), (std::vector<Graphic*>{img}));
}

TEST_F(Ui, RectMasksClipToTheOverlapOfEveryLiveMaskAbove) {
  GameObject* canvas = MakeCanvas("C", 0);
  Image* outer = MakeImage("Outer", canvas, {400, 300}, {200, 100});  // x 300..500, y 250..350
  Image* inner = MakeImage("Inner", outer->gameObject(), {480, 330}, {100, 100});  // x 430..530, y 280..380
  Image* tile = MakeImage("Tile", inner->gameObject(), {500, 300}, {60, 60});  // its own place plays no part
  auto* outerMask = outer->gameObject()->AddComponent<RectMask2D>();
  auto* innerMask = inner->gameObject()->AddComponent<RectMask2D>();
  host.Step();
  // Asks afresh on each call, so a case sees the masks as it has just set them.
  auto clipOf = [&] { return RectMask2D::ClipOf(tile->gameObject()); };
  // The cases run in order and build on each other: each set changes the scene the last one left.
  // Moving or removing one changes what the later ones mean.
  struct Case {
    const char* what;
    std::function<void()> set;
    // No value means that no live mask is above the tile. That differs from an empty rect, which
    // means that everything is clipped.
    std::optional<Rect> clip;
  };
  // The overlap runs over x 430..500 and y 280..350, which is 70x70.
  const std::vector<Case> cases = {
      {"both masks: their overlap", [] {}, Rect{430, 280, 70, 70}},
      {"the inner one off: the outer", [&] { innerMask->setEnabled(false); }, Rect{300, 250, 200, 100}},
      {"the outer one off too: none", [&] { outerMask->setEnabled(false); }, std::nullopt},
      {"the inner one alone", [&] { innerMask->setEnabled(true); }, Rect{430, 280, 100, 100}},
      {"the outer one moved off: nothing left",
       [&] {
         outerMask->setEnabled(true);
         // The outer centre moves to x = 100. The inner one is then set 380 to the right of it,
         // back at 480, so it still spans 430..530 and no longer meets 0..200.
         Rt(outer->gameObject())->anchoredPosition = {-300, 0};  // x 0..200: children move with it
         Rt(inner->gameObject())->anchoredPosition = {300 + 80, 30};
       },
       Rect{0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.set();
    const std::optional<Rect> got = clipOf();
    ASSERT_EQ(got.has_value(), c.clip.has_value());
    if (!got) continue;
    // Zero width in the table stands for an empty clip. Either side may be the one that is zero,
    // so the position and the other side are not compared.
    if (c.clip->width == 0) {
      EXPECT_TRUE(got->width == 0 || got->height == 0);
      continue;
    }
    EXPECT_NEAR(got->x, c.clip->x, 1e-3);
    EXPECT_NEAR(got->y, c.clip->y, 1e-3);
    EXPECT_NEAR(got->width, c.clip->width, 1e-3);
    EXPECT_NEAR(got->height, c.clip->height, 1e-3);
  }
}

TEST_F(Ui, WhatAMaskClipsAwayIsNotHit) {
  GameObject* canvas = MakeCanvas("C", 0);
  Image* view = MakeImage("View", canvas, {400, 300}, {200, 100});  // y 250..350
  // The view would otherwise be hit itself and show up in the lists below.
  view->raycastTarget = false;
  view->gameObject()->AddComponent<RectMask2D>();
  // The tile reaches 30 pixels above the view's top edge at 350, and that strip is what the mask
  // takes away.
  Image* tile = MakeImage("Tile", view->gameObject(), {400, 340}, {80, 80});  // y 300..380
  Image* under = MakeImage("Under", canvas, {400, 300}, {400, 400});
  // Under is created last and would lie on top, so it is moved to the back.
  under->gameObject()->SetAsFirstSibling();
  host.Step();
  EXPECT_EQ(UiRaycaster::RaycastAll({400, 320}), (std::vector<Graphic*>{tile, under}));  // inside the view
  EXPECT_EQ(UiRaycaster::RaycastAll({400, 370}), (std::vector<Graphic*>{under}));        // the tile's clipped part
  // With the mask off the same point hits the tile, so it was the mask that hid it.
  view->GetComponent<RectMask2D>()->setEnabled(false);
  EXPECT_EQ(UiRaycaster::RaycastAll({400, 370}), (std::vector<Graphic*>{tile, under}));
  // Switched on again first, so the next result comes from the render mode and not from a disabled
  // mask.
  view->GetComponent<RectMask2D>()->setEnabled(true);
  canvas->GetComponent<Canvas>()->renderMode = RenderMode::WorldSpace;  // drawn whole there, so hit whole
  EXPECT_EQ(UiRaycaster::RaycastAll({400, 370}), (std::vector<Graphic*>{tile, under}));
}

}  // namespace
