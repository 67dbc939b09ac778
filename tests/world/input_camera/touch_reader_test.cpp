/*
 * Scripted fingers are fed in one frame at a time, and the touch events and UI queries that come
 * out are checked. The first fixture records what the reader raises for presses, drags, releases
 * and clicks, along with the data of the latest event. The second puts a button and a box under
 * known screen points and asks which of them a finger is over. Screen size and input feed are
 * shared by the whole process, so both fixtures reset them after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/transform.h"
#include "engine/events/event_system.h"
#include "engine/physics/colliders_3d.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "world/input_camera/custom_standalone_input_module.h"
#include "engine/core/runtime.h"
#include "engine/host/headless_host.h"
#include "engine/input/input_feed.h"
#include "engine/render/screen.h"
#include "world/input_camera/touch_reader.h"

namespace world::input_camera::test {
namespace {

using engine::InputFeed;
using engine::TouchPoint;

// The screen is 1000 by 500, so a distance divided by the width differs from one divided by the
// height and a mix-up shows in the numbers.
class TouchReading : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Screen::SetResolution(1000, 500);
    reader = engine::GameObject::Create("Touch")->AddComponent<TouchReader>();
    ids.push_back(TouchReader::Down().Add([this](InputData d) { Log("down", d); }));
    ids.push_back(TouchReader::Drag().Add([this](InputData d) { Log("drag", d); }));
    ids.push_back(TouchReader::Up().Add([this](InputData d) { Log("up", d); }));
    ids.push_back(TouchReader::Click().Add([this](InputData d) { Log("click", d); }));
    host.Step();
  }
  // The handlers capture this fixture while the events belong to the class, so they must go before
  // the fixture does.
  void TearDown() override {
    TouchReader::Down().Clear();
    TouchReader::Drag().Clear();
    TouchReader::Up().Clear();
    TouchReader::Click().Clear();
    InputFeed::Reset();
    engine::Screen::Reset();
  }
  // One record serves all four kinds of event: after a release, last holds the data of the up
  // event.
  void Log(const std::string& what, const InputData& d) {
    events.push_back(what);
    last = d;
  }
  // One call is one frame. The list names all the fingers down in it, so an empty list lifts them
  // all.
  void Touch(std::vector<TouchPoint> points) {
    InputFeed::SetTouches(points);
    host.Step();
  }
  int Count(const std::string& what) const { return int(std::count(events.begin(), events.end(), what)); }

  engine::HeadlessHost host;
  TouchReader* reader = nullptr;
  std::vector<int> ids;
  std::vector<std::string> events;
  InputData last;
};

// Nine moving frames still make a click (raised before the release); ten do not; still frames
// do not count.
TEST_F(TouchReading, ClickNeedsNineMovingFramesAtMost) {
  // Both sides of the limit are tried. With 9 moves the finger goes from x 100 to 190 over 18
  // frames, 9 of them still, and it is a click; the tenth move, to 200, makes it a drag alone.
  for (int moves : {0, 9, 10}) {
    events.clear();
    Touch({{1, {100, 100}}});
    for (int i = 1; i <= moves; ++i) {
      Touch({{1, {100.0f + float(i) * 10, 100}}});
      Touch({{1, {100.0f + float(i) * 10, 100}}});  // a still frame in between
    }
    Touch({});
    EXPECT_EQ(Count("click"), moves <= 9 ? 1 : 0) << moves;
    EXPECT_EQ(events.back(), "up") << moves;
    EXPECT_EQ(Count("drag"), moves) << moves;
    EXPECT_EQ(last.UpPosition, engine::Vector3(100.0f + float(moves) * 10, 100, 0));
  }
}

TEST_F(TouchReading, SwipeIsMeasuredInScreenHeights) {
  Touch({{1, {100, 100}}});
  Touch({{1, {150, 200}}});
  // The finger moved 50 across and 100 up; over the height of 500 that is 0.1 and 0.2. Dividing x
  // by the width would give 0.05. Screen y is stored in z, and y stays 0.
  EXPECT_FLOAT_EQ(last.SwipeSize.x, 0.1f);
  EXPECT_FLOAT_EQ(last.SwipeSize.z, 0.2f);
  EXPECT_EQ(last.SwipeSize.y, 0);
  EXPECT_TRUE(last.wasDrag);
  Touch({});
  // The event's data was copied into last, so the reader's own record is looked at here.
  EXPECT_EQ(reader->inputData.SwipeSize, engine::Vector3(0, 0, 0)) << "cleared after the release";
}

// Two fingers: separation from the left finger to the right one at the press; later frames keep
// the same list positions, and closing fingers give a positive magnitude.
TEST_F(TouchReading, TwoFingersPinch) {
  // The right finger lands first, so the order of touching and the order from left to right
  // disagree. The separation is then (600 - 200, 0, 100 - 150).
  Touch({{1, {600, 100}}});
  Touch({{1, {600, 100}}, {2, {200, 150}}});
  EXPECT_EQ(last.DownPosition, engine::Vector3(400, 0, -50)) << "from the left finger to the right one";
  Touch({{1, {500, 100}}, {2, {250, 150}}});
  // The fingers are now about 255 pixels apart. The change since the press is divided by the
  // geometric mean of the screen's sides, about 707.
  float now = std::sqrt(250.0f * 250 + 50 * 50);
  EXPECT_NEAR(last.UpdateMagnitude, (last.DownMagnitude - now) / std::sqrt(1000.0f * 500), 1e-5);
  EXPECT_GT(last.UpdateMagnitude, 0);
  EXPECT_EQ(last.UpdatePosition, engine::Vector3(250, 0, -50));
}

TEST_F(TouchReading, AnInactiveReaderRaisesNothing) {
  reader->gameObject()->SetActive(false);
  Touch({{1, {100, 100}}});
  Touch({});
  EXPECT_TRUE(events.empty());
}

// A button at the lower left over a world with a box at the screen centre.
class PointerOverUi : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Screen::SetResolution(1000, 500);
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform()->setPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>()->orthographic = true;
    engine::GameObject::Create("Box")->AddComponent<engine::BoxCollider>();
    engine::GameObject* canvas = engine::GameObject::Attach(engine::GameObject::CreateDetached("Canvas", true), nullptr);
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* b = engine::GameObject::Attach(engine::GameObject::CreateDetached("Button", true), canvas);
    auto* rt = dynamic_cast<engine::RectTransform*>(b->transform());
    rt->sizeDelta = {100, 100};
    // The anchored position counts from the canvas centre, (500, 250), so the button sits at
    // (-400, -150) from it and covers 50 to 150 on both screen axes.
    rt->anchoredPosition = kButton - engine::Vector2(500, 250);
    b->AddComponent<engine::Image>();
    b->AddComponent<engine::Button>();
    module = engine::GameObject::Create("Input")->AddComponent<CustomStandaloneInputModule>();
    host.Step();
  }
  void TearDown() override {
    InputFeed::Reset();
    engine::Screen::Reset();
  }
  void Touch(std::vector<TouchPoint> points) {
    InputFeed::SetTouches(points);
    host.Step();
  }

  static constexpr engine::Vector2 kButton{100, 100};
  static constexpr engine::Vector2 kWorld{500, 250};
  engine::HeadlessHost host;
  CustomStandaloneInputModule* module = nullptr;
};

TEST_F(PointerOverUi, IsUIAsksEveryFinger) {
  struct Case {
    const char* name;
    std::vector<TouchPoint> touches;
    bool ui;
  };
  const Case cases[] = {
      {"button, then world", {{1, kButton}, {2, kWorld}}, true},
      {"world, then button", {{1, kWorld}, {2, kButton}}, true},  // the second finger counts too
      {"one on the button", {{4, kButton}}, true},
      {"both on the world", {{1, kWorld}, {2, {900, 400}}}, false},
      {"no touch", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The first empty frame lifts the fingers of the case before, and the second has no finger
    // left from it, so one case cannot answer for the next.
    Touch({});
    Touch({});
    Touch(c.touches);
    EXPECT_EQ(TouchReader::IsUI(), c.ui);
  }
}

TEST_F(PointerOverUi, GetPointerDataKnownAndUnknownIds) {
  Touch({{1, kButton}, {2, kWorld}});
  engine::PointerRecord known = module->GetPointerData(2);
  EXPECT_EQ(known.pointerId, 2);
  EXPECT_EQ(known.position, kWorld);
  ASSERT_TRUE(known.pointerCurrentRaycast.gameObject);
  EXPECT_EQ(known.pointerCurrentRaycast.gameObject->name(), "Box");

  // An id that no finger has still gets a record with that id and the current event system, but
  // with no hit in it.
  engine::PointerRecord unknown = module->GetPointerData(8);
  EXPECT_EQ(unknown.pointerId, 8);
  EXPECT_EQ(unknown.eventSystem, engine::EventSystem::current());
  EXPECT_FALSE(unknown.pointerCurrentRaycast.isValid());
  EXPECT_FALSE(engine::EventSystem::current()->FindPointerRecord(8)) << "a fresh record is not kept";
}

TEST_F(PointerOverUi, RaycasterTypeExactOrDerived) {
  Touch({{1, kButton}, {2, kWorld}});
  struct Case {
    const char* name;
    int id;
    bool graphicExact, baseExact, baseDerived, physicsDerived;
  };
  const Case cases[] = {
      {"on the button", 1, true, false, true, false},
      {"on the world: not over UI", 2, false, false, false, false},
      {"no such finger", 6, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(module->IsPointerOver<engine::GraphicRaycaster>(c.id, false), c.graphicExact);
    // The type that was hit matches itself in both modes, so one expected value serves both calls.
    EXPECT_EQ(module->IsPointerOver<engine::GraphicRaycaster>(c.id, true), c.graphicExact);
    // The button's hit comes from a GraphicRaycaster, so its base class matches only when derived
    // types are allowed.
    EXPECT_EQ(module->IsPointerOver<engine::BaseRaycaster>(c.id, false), c.baseExact);
    EXPECT_EQ(module->IsPointerOver<engine::BaseRaycaster>(c.id, true), c.baseDerived);
    EXPECT_EQ(module->IsPointerOver<engine::PhysicsRaycaster>(c.id, true), c.physicsDerived);
  }
}

}  // namespace
}  // namespace world::input_camera::test
