/*
 * Drives the event system through whole frames: a test feeds pointer, touch, key or wheel input,
 * steps a headless host, then reads the result from a shared message log, a widget's state or a
 * pointer record. World objects are aimed at through the fixture's camera with ScreenOf, while UI
 * objects are placed directly in screen pixels. The recorder components append to one log, so
 * tests can check the order of messages across objects as well as their presence. Input fed
 * between two steps takes effect at the next step, so a feed must be followed by a step before
 * anything is checked.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/content/serialize.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/events/event_handlers.h"
#include "engine/events/event_system.h"
#include "engine/events/mouse_messages.h"
#include "engine/events/pointer_raycast.h"
#include "engine/host/headless_host.h"
#include "engine/input/input_feed.h"
#include "engine/physics/colliders_2d.h"
#include "engine/physics/colliders_3d.h"
#include "engine/render/camera.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"

using namespace engine;

namespace {

// One list shared by the recorders of all objects, which is what makes order across objects
// testable. It outlives a single test, so the fixture clears it before and after each one.
std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

// Records every mouse message as "<object>.<message>".
class MouseRecorder : public Component, public IMouseMessages {
  KL_COMPONENT(MouseRecorder, Component)

 public:
  // These two switches let a handler change the scene while events are being dispatched. Both are
  // off unless a test sets them.
  bool destroyOnDown = false;
  bool disableColliderOnDrag = false;
  void OnMouseEnter() override { Note("Enter"); }
  void OnMouseExit() override { Note("Exit"); }
  void OnMouseDown() override {
    // Noted before the destroy, so the log shows that the message arrived.
    Note("Down");
    if (destroyOnDown) Destroy(gameObject());
  }
  void OnMouseDrag() override {
    Note("Drag");
    // There is no null check, so the switch may be set just on objects that carry a 2D collider,
    // such as those from Sprite2D.
    if (disableColliderOnDrag) GetComponent<Collider2D>()->setEnabled(false);
  }
  void OnMouseUp() override { Note("Up"); }
  void OnMouseUpAsButton() override { Note("UpAsButton"); }

 private:
  void Note(const char* m) { Log().push_back(name() + "." + m); }
};

// A UI handler recording pointer events.
class UiRecorder : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerClickHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
  KL_COMPONENT(UiRecorder, Component)

 public:
  void OnPointerDown(const PointerEventData&) override { Log().push_back(name() + ".Down"); }
  void OnPointerUp(const PointerEventData&) override { Log().push_back(name() + ".Up"); }
  void OnPointerClick(const PointerEventData& e) override {
    // The click count is part of the entry, so a second quick click reads "Panel.Click2" and
    // differs from two single ones.
    Log().push_back(name() + ".Click" + std::to_string(e.clickCount));
  }
  void OnPointerEnter(const PointerEventData&) override { Log().push_back(name() + ".Enter"); }
  void OnPointerExit(const PointerEventData&) override { Log().push_back(name() + ".Exit"); }
};

// Supplies a running host, a main camera and builders for hit targets. The host is a member, so it
// already exists when SetUp creates the camera object.
class EventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log().clear();
    GameObject* c = GameObject::Create("Main Camera");
    c->setTag("MainCamera");
    // The camera looks along +z from -10, so a smaller z is nearer: a sprite at z -1 is hit before
    // one at z 2 when their sorting is equal.
    c->transform()->setPosition({0, 0, -10});
    camera = c->AddComponent<Camera>();
    camera->orthographic = true;
  }
  void TearDown() override { Log().clear(); }

  // A sprite object with a 1x1 box collider at a world position.
  GameObject* Sprite2D(const std::string& name, Vector3 at, int order = 0, const std::string& layer = "Default") {
    GameObject* g = GameObject::Create(name);
    g->transform()->setPosition(at);
    auto* sr = g->AddComponent<SpriteRenderer>();
    sr->sortingOrder = order;
    sr->sortingLayerName = layer;
    g->AddComponent<BoxCollider2D>()->setSize({1, 1});
    // The recorder sits on the same object as the collider, so a hit on the box is logged under
    // the name passed in.
    g->AddComponent<MouseRecorder>();
    return g;
  }
  GameObject* Box3D(const std::string& name, Vector3 at) {
    GameObject* g = GameObject::Create(name);
    g->transform()->setPosition(at);
    g->AddComponent<BoxCollider>();
    g->AddComponent<MouseRecorder>();
    return g;
  }
  // Drops the depth and keeps the pixel position. It reads the camera that the latest SetUp
  // created.
  Vector2 ScreenOf(Vector3 world) const {
    Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  // A screen-space image centred on a screen point.
  static GameObject* UiImage(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size) {
    GameObject* g = GameObject::Attach(GameObject::CreateDetached(name, true), parent);
    // The cast relies on the true passed to CreateDetached, which asks for a RectTransform; with a
    // plain transform the result would be null and the next line would crash.
    auto* rt = dynamic_cast<RectTransform*>(g->transform());
    rt->sizeDelta = size;
    Vector2 screenCentre{960, 540};
    // The offset is taken from the middle of a 1920x1080 screen: a centre of (500, 500) becomes
    // (-460, -40). It matches the screen point if the parent is centred there too, as the canvas
    // is; under another parent the caller has to set the position itself.
    rt->anchoredPosition = centre - screenCentre;
    g->AddComponent<Image>();
    return g;
  }
  static GameObject* UiCanvas() {
    GameObject* c = GameObject::Attach(GameObject::CreateDetached("Canvas", true), nullptr);
    c->AddComponent<Canvas>();
    return c;
  }
  // One call is one frame, so the hover and drag messages caused by the move are in the log on
  // return.
  void Move(Vector2 p) {
    InputFeed::SetPointerPosition(p);
    host.Step();
  }
  // Steps a frame as well, which puts a press and its release in separate frames unless a test
  // feeds them by hand.
  void Button0(bool down) {
    InputFeed::SetPointerButton(0, down);
    host.Step();
  }

  HeadlessHost host;
  Camera* camera = nullptr;
};

TEST_F(EventsTest, HitOrderUiOverSpriteOverMeshAndSpritesBySortingThenDepth) {
  struct Case {
    const char* name;
    std::vector<const char*> sprites;  // "name:order:z:layer"
    bool mesh, ui;
    const char* expected;
  };
  const Case cases[] = {
      {"mesh alone", {}, true, false, "Mesh"},
      {"sprite over mesh", {"S:0:0:Default"}, true, false, "S"},
      {"ui over all", {"S:0:0:Default"}, true, true, "Panel"},
      {"higher order", {"Low:1:-2:Default", "High:2:0:Default"}, false, false, "High"},
      {"layer beats order", {"Big:50:0:Default", "OnTop:0:0:Top"}, false, false, "OnTop"},
      {"same order: nearer", {"Far:3:2:Default", "Near:3:-1:Default"}, false, false, "Near"},
      {"no renderer counts as Default/0", {"Neg:-1:-5:Default", "Bare:0:0:none"}, false, false, "Bare"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessHost h;
    // Called by hand because the new host of this case needs its own camera; the one made for the
    // fixture's host belongs to another scene.
    SetUp();
    // A later name lies on top, so "OnTop" with order 0 in Top beats "Big" with order 50 in
    // Default.
    SortingLayers::Set({"Default", "Top"});
    if (c.mesh) Box3D("Mesh", {0, 0, 5});
    for (const char* spec : c.sprites) {
      std::string s = spec;
      // Splits at the three colons. For "High:2:0:Default" they are at 4, 6 and 8, which gives the
      // name High, order 2, z 0 and layer Default.
      auto a = s.find(':'), b = s.find(':', a + 1), d = s.find(':', b + 1);
      std::string name = s.substr(0, a), layer = s.substr(d + 1);
      GameObject* g = Sprite2D(name, {0, 0, std::stof(s.substr(b + 1, d - b - 1))}, std::stoi(s.substr(a + 1, b - a - 1)),
                               layer == "none" ? "Default" : layer);
      // "none" is a marker of this table and not a layer: the sprite is built in Default, then
      // loses its renderer and keeps its collider. It still beats "Neg", which is nearer at z -5
      // but has order -1.
      if (layer == "none") DestroyImmediate(g->GetComponent<SpriteRenderer>());
    }
    if (c.ui) UiImage("Panel", UiCanvas(), {960, 540}, {200, 200});
    h.Step();
    // The screen centre looks straight at x 0, y 0, where the objects of each case are stacked, so
    // sorting and depth alone decide. The point (5, 5) further down lies in a corner that none of
    // them covers.
    PointerHit hit = PointerRaycast::Raycast({960, 540});
    ASSERT_NE(hit.object, nullptr);
    EXPECT_EQ(hit.object->name(), c.expected);
    EXPECT_EQ(PointerRaycast::Raycast({5, 5}).object, nullptr);
  }
}

TEST_F(EventsTest, PressDragReleaseStayWithThePressedColliderAndHoverEntersExits) {
  Sprite2D("A", {0, 0, 0});
  Sprite2D("B", {3, 0, 0});
  // Parks the pointer beside both boxes first, so that the next move is a real entry into A.
  Move(ScreenOf({-3, 0, 0}));
  Move(ScreenOf({0, 0, 0}));
  EXPECT_EQ(Log(), (std::vector<std::string>{"A.Enter"}));
  Log().clear();
  Button0(true);
  // In this frame the hover changes before the drag is sent: A.Exit and B.Enter come first, then
  // A.Drag to the object that was pressed. The press frame and the release frame add no Drag of
  // their own.
  Move(ScreenOf({3, 0, 0}));  // dragged onto B
  Button0(false);             // released over B
  EXPECT_EQ(Log(), (std::vector<std::string>{"A.Down", "A.Exit", "B.Enter", "A.Drag", "A.Up"}))
      << "no UpAsButton: released elsewhere; B gets no press";
  Log().clear();
  // The pointer is still over B, so press and release now hit the same collider and UpAsButton
  // follows Up.
  Button0(true);
  Button0(false);
  EXPECT_EQ(Log(), (std::vector<std::string>{"B.Down", "B.Up", "B.UpAsButton"}));
}

TEST_F(EventsTest, DisabledColliderMidDragStopsEvents) {
  GameObject* a = Sprite2D("A", {0, 0, 0});
  a->GetComponent<MouseRecorder>()->disableColliderOnDrag = true;
  Move(ScreenOf({0, 0, 0}));
  Button0(true);
  // Both moves stay inside the box, which reaches 0.5 to each side. The first one delivers the
  // Drag that turns the collider off; after that neither the second move nor the release is
  // reported.
  Move(ScreenOf({0.1f, 0, 0}));
  Move(ScreenOf({0.2f, 0, 0}));
  Button0(false);
  EXPECT_EQ(Log(), (std::vector<std::string>{"A.Enter", "A.Down", "A.Drag"}));

  // A disabled component hears nothing either.
  Log().clear();
  a->GetComponent<Collider2D>()->setEnabled(true);
  a->GetComponent<MouseRecorder>()->disableColliderOnDrag = false;
  // The collider is back and the pointer has not left it, so the silence that follows comes from
  // the disabled recorder alone.
  a->GetComponent<MouseRecorder>()->setEnabled(false);
  Button0(true);
  Button0(false);
  EXPECT_TRUE(Log().empty());
}

TEST_F(EventsTest, HandlerDestroyingItsObjectStopsTheDispatch) {
  GameObject* a = Sprite2D("A", {0, 0, 0});
  a->GetComponent<MouseRecorder>()->destroyOnDown = true;
  a->AddComponent<MouseRecorder>();  // a second listener after the destroying one
  // Same sorting as A but farther away, so it gets no hit until A is gone.
  Sprite2D("Under", {0, 0, 1});
  Move(ScreenOf({0, 0, 0}));
  // Drops the Enter messages, which both of A's recorders have written.
  Log().clear();
  Button0(true);
  // Under gets no Up here because it never got the press; a release belongs to the object that
  // took the Down.
  Button0(false);
  // Neither A's second listener nor a release reaches the dead object; the one below is hovered.
  EXPECT_EQ(Log(), (std::vector<std::string>{"A.Down", "Under.Enter"}));
  Log().clear();
  Button0(true);
  EXPECT_EQ(Log(), (std::vector<std::string>{"Under.Down"}));
}

TEST_F(EventsTest, ButtonClicksOnlyWhenReleasedOverIt) {
  GameObject* canvas = UiCanvas();
  GameObject* bg = UiImage("Button", canvas, {500, 500}, {100, 50});
  auto* button = bg->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  // The button's centre is (-460, -40) pixels from the middle of the screen. At 108 pixels to a
  // world unit that is about (-4.26, -0.37), so the sprite lies right beneath it.
  Sprite2D("Behind", {-4.26f, -0.37f, 0});  // under the button: blocked by it

  Move({500, 500});
  Button0(true);
  // Checked while the button is still held: selection happens on the press and does not wait for a
  // click.
  EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), bg);
  Move({800, 800});
  Button0(false);
  EXPECT_EQ(clicks, 0);

  Move({500, 500});
  Button0(true);
  // The button covers x 450 to 550 and y 475 to 525, so this point is still on it.
  Move({510, 505});  // small moves keep the click
  Button0(false);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject());
  EXPECT_TRUE(Log().empty()) << "the scene behind the UI hears nothing";

  // The pointer stays over the button. A press on it now gives no click and also clears the
  // selection left by the earlier press.
  button->setInteractable(false);
  Button0(true);
  Button0(false);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), nullptr);

  Move({1500, 900});
  EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject());
}

TEST_F(EventsTest, UiHandlersFindTheFirstHandlerUpTheHierarchy) {
  GameObject* canvas = UiCanvas();
  GameObject* panel = UiImage("Panel", canvas, {300, 300}, {200, 200});
  panel->AddComponent<UiRecorder>();
  GameObject* icon = UiImage("Icon", panel, {300, 300}, {50, 50});  // no handler of its own
  (void)icon;
  Move({300, 300});
  Button0(true);
  Button0(false);
  // Follows at once on the same spot, so the second click carries a count of 2. The pointer never
  // left, so no further Enter is logged between the two.
  Button0(true);
  Button0(false);
  Move({900, 900});
  EXPECT_EQ(Log(), (std::vector<std::string>{"Panel.Enter", "Panel.Down", "Panel.Up", "Panel.Click1", "Panel.Down",
                                             "Panel.Up", "Panel.Click2", "Panel.Exit"}));
}

TEST_F(EventsTest, InputFieldTakesTypedTextAfterAPress) {
  GameObject* canvas = UiCanvas();
  GameObject* g = UiImage("Field", canvas, {400, 400}, {200, 40});
  auto* field = g->AddComponent<InputField>();
  std::vector<std::string> changes;
  field->onValueChanged.AddListener([&](std::string t) { changes.push_back(t); });
  InputFeed::AddText("ignored");  // nothing selected yet
  host.Step();
  Move({400, 400});
  Button0(true);
  Button0(false);
  // The whole text arrives in one step and is reported as one change, not one per letter. These
  // letters take two bytes each in UTF-8, so the backspace below must remove a character and not a
  // byte.
  InputFeed::AddText("Салом");
  host.Step();
  InputFeed::SetKey("backspace", true);
  host.Step();
  // Released before the next step, so the key deletes one letter and the "!" lands after "Сало".
  InputFeed::SetKey("backspace", false);
  InputFeed::AddText("!");
  host.Step();
  EXPECT_EQ(field->text(), "Сало!");
  EXPECT_EQ(changes, (std::vector<std::string>{"Салом", "Сало", "Сало!"}));
  // A press elsewhere deselects: typing goes nowhere.
  Move({1500, 900});
  // The press hits nothing, which takes the selection away from the field; hovering elsewhere
  // would not be enough to show this.
  Button0(true);
  Button0(false);
  InputFeed::AddText("x");
  host.Step();
  EXPECT_EQ(field->text(), "Сало!");
}

TEST_F(EventsTest, SliderFollowsThePointerWhileHeld) {
  GameObject* canvas = UiCanvas();
  GameObject* g = UiImage("Slider", canvas, {500, 300}, {200, 20});
  auto* slider = g->AddComponent<Slider>();
  slider->setMaxValue(10);
  std::vector<float> values;
  slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });
  Move({450, 300});
  Button0(true);
  // The slider is 200 pixels wide around x 500, so it runs from 400 to 600. At 450 the pointer is
  // a quarter of the way along, and a quarter of 10 is 2.5.
  EXPECT_FLOAT_EQ(slider->value(), 2.5f);
  Move({550, 340});  // off the slider vertically: still dragged
  EXPECT_FLOAT_EQ(slider->value(), 7.5f);
  // Far beyond the right end at 600, so the value stops at the maximum.
  Move({900, 300});
  EXPECT_FLOAT_EQ(slider->value(), 10);
  Button0(false);
  Move({400, 300});
  EXPECT_FLOAT_EQ(slider->value(), 10) << "released: no more drag";
  // One entry for each change of value; the release and the move after it add none.
  EXPECT_EQ(values, (std::vector<float>{2.5f, 7.5f, 10}));
}

// A list in a masked view: what the mask clips takes no tap, a drag or the wheel scrolls it
// only as far as its ends, and a drag that starts on a tile does not click it.
TEST_F(EventsTest, MaskedListScrollsByDragAndWheelAndTakesTapsOnlyInsideItsView) {
  GameObject* canvas = UiCanvas();
  GameObject* view = UiImage("View", canvas, {960, 540}, {400, 200});  // y 440..640
  view->AddComponent<RectMask2D>();
  GameObject* content = GameObject::Attach(GameObject::CreateDetached("Content", true), view);
  auto* crt = dynamic_cast<RectTransform*>(content->transform());
  crt->sizeDelta = {400, 800};
  // With the pivot on the top edge, anchoredPosition.y places the top of the list. The view is 200
  // high, so 100 above its centre is its upper edge, and larger values move the list up to show
  // what is further down.
  crt->pivot = {0.5f, 1};
  crt->anchoredPosition = {0, 100};  // its top on the view's top
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->content = crt;
  scroll->horizontal = false;
  scroll->scrollSensitivity = 100;
  std::vector<int> clicks;
  for (int i = 0; i < 4; ++i) {
    // Tile i spans y 460 - 200 i .. 620 - 200 i before any scroll.
    GameObject* tile = UiImage("Tile " + std::to_string(i), content, {960, 540}, {360, 160});
    // Replaces the position UiImage worked out, since the list is not centred on the screen. The
    // list's own centre starts at y 240, so tile 0 at +300 lands on 540, the middle of the view.
    dynamic_cast<RectTransform*>(tile->transform())->anchoredPosition = {0, 300 - 200.f * float(i)};
    // The index is captured by value because the loop variable is gone by the time a click
    // arrives; the vector is captured by reference to collect the results.
    tile->AddComponent<Button>()->onClick.AddListener([&clicks, i] { clicks.push_back(i); });
  }
  auto tap = [&](Vector2 at) {
    Move(at);
    Button0(true);
    Button0(false);
  };
  host.Step();
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4) << "at rest at the top";
  // Tile 1 covers y 260 to 420 and the view ends at 440, so the mask has to keep this tap from it.
  tap({960, 400});  // tile 1, below the view
  tap({960, 540});  // tile 0
  EXPECT_EQ(clicks, (std::vector<int>{0}));
  EXPECT_TRUE(PointerRaycast::Raycast({960, 400}).object == nullptr) << "a clipped tile is hit";

  // Dragged up 625 px in steps from tile 0: the list stops at its end, 600 up.
  Move({960, 450});
  Button0(true);
  for (int y = 475; y <= 1075; y += 25) Move({960, float(y)});
  Button0(false);
  EXPECT_EQ(clicks, (std::vector<int>{0})) << "a drag clicked the tile it began on";
  // The travel is the list's 800 less the view's 200. Added to the resting 100 it gives 700,
  // although the pointer went 25 further.
  EXPECT_NEAR(crt->anchoredPosition.y, 700, 1e-3);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4);
  // Tile 3 was centred at y -60, and 600 of scroll brings it to 540.
  tap({960, 540});  // tile 3 is in the view now
  EXPECT_EQ(clicks, (std::vector<int>{0, 3}));

  // One step of the wheel back towards the top, then more than the way left.
  InputFeed::AddScroll({0, 1});
  host.Step();
  // One wheel step times the sensitivity of 100 takes 700 back to 600.
  EXPECT_NEAR(crt->anchoredPosition.y, 600, 1e-3);
  InputFeed::AddScroll({0, 9});
  host.Step();
  // Nine steps would lead to -300; the list stops at its resting position of 100 instead.
  EXPECT_NEAR(crt->anchoredPosition.y, 100, 1e-3);
  EXPECT_NEAR(crt->anchoredPosition.x, 0, 1e-3) << "moved on an axis it does not scroll";

  // Scrolled to the end, the list gets shorter: it comes back to its new end, and once no
  // longer than the view, to the top.
  scroll->setVerticalNormalizedPosition(0);
  // The offset is still 700, the end of the old length. With 400 of content the travel is 200, so
  // the next step has to pull it back to 300; at 100 high there is no travel left and it returns
  // to 100.
  crt->sizeDelta = {400, 400};
  host.Step();
  EXPECT_NEAR(crt->anchoredPosition.y, 300, 1e-3);
  crt->sizeDelta = {400, 100};
  host.Step();
  EXPECT_NEAR(crt->anchoredPosition.y, 100, 1e-3);
}

TEST_F(EventsTest, PrimaryTouchActsAsThePointer) {
  Sprite2D("A", {0, 0, 0});
  Vector2 p = ScreenOf({0, 0, 0});
  InputFeed::SetTouches({{1, p}});
  host.Step();
  // The finger lifts where it went down, so the release counts as a click. Enter and Down both
  // came from the single frame in which the touch began.
  InputFeed::SetTouches({});
  host.Step();
  EXPECT_EQ(Log(), (std::vector<std::string>{"A.Enter", "A.Down", "A.Up", "A.UpAsButton"}));
}

// Every finger gets its own record with the raycaster kind of its hit; the mouse keeps its own
// id; a lifted finger's record goes once the finger is no longer listed.
TEST_F(EventsTest, EachPointerKeepsItsOwnRecord) {
  GameObject* canvas = UiCanvas();
  UiImage("Button", canvas, {500, 500}, {100, 50})->AddComponent<Button>();
  Sprite2D("Sprite", {0, 0, 0});
  Box3D("Box", {4, 0, 0});
  Vector2 sprite = ScreenOf({0, 0, 0}), box = ScreenOf({4, 0, 0});
  // The ids are deliberately out of order. Finger 7 is listed first and so becomes the primary
  // touch, which is why the mouse record also ends up over the box.
  InputFeed::SetTouches({{7, box}, {3, {500, 500}}, {5, sprite}, {9, {1500, 100}}});
  host.Step();

  struct Case {
    int id;
    const char* object;  // nullptr: nothing under it
    // Points at the type_info of the expected raycaster, which has static lifetime; null means
    // that no raycaster should have reported a hit.
    const std::type_info* raycaster;
    bool overUi;
  };
  const Case cases[] = {
      {3, "Button", &typeid(GraphicRaycaster), true},
      {5, "Sprite", &typeid(Physics2DRaycaster), false},
      {7, "Box", &typeid(PhysicsRaycaster), false},
      {9, nullptr, nullptr, false},
      {PointerRecord::kMouseId, "Box", &typeid(PhysicsRaycaster), false},  // the primary touch
  };
  EventSystem* es = EventSystem::current();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Finger 9 has a record too, although nothing lies beneath it; its hit is simply empty.
    std::optional<PointerRecord> r = es->FindPointerRecord(c.id);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->pointerId, c.id);
    EXPECT_EQ(r->eventSystem, es);
    const RaycastResult& hit = r->pointerCurrentRaycast;
    EXPECT_EQ(hit.gameObject ? hit.gameObject->name() : std::string("-"), c.object ? c.object : "-");
    if (c.raycaster) {
      ASSERT_TRUE(hit.module);
      // Dereferencing yields the type of the actual raycaster object and not of the base pointer.
      // The assertion before it matters because typeid on a null pointer of a polymorphic type
      // throws.
      EXPECT_TRUE(typeid(*hit.module) == *c.raycaster);
    } else {
      EXPECT_EQ(hit.module, nullptr);
    }
    // True just for hits from the graphic raycaster; a finger over a sprite or a box is not over
    // the UI.
    EXPECT_EQ(es->IsPointerOverGameObject(c.id), c.overUi);
  }
  // No finger 4 was ever fed, so asking for it must give an empty answer and not some other
  // finger's record.
  EXPECT_FALSE(es->FindPointerRecord(4));
  EXPECT_FALSE(es->IsPointerOverGameObject(4));

  InputFeed::SetTouches({{7, box}});
  host.Step();  // 3 is listed as ended for this frame
  host.Step();
  // Two steps are needed, because a lifted finger is still listed during the first one.
  EXPECT_FALSE(es->FindPointerRecord(3));
  EXPECT_TRUE(es->FindPointerRecord(7));
}

}  // namespace
