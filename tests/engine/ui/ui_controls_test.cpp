/*
 * Drives the controls by calling their pointer handlers and setters directly, with no raycast or
 * input device between. The selectable test follows state and tint, the toggle and slider tests
 * record events in order, and the scroll test checks that a ScrollRect and its Scrollbar move each
 * other. Listeners are attached after the setup values are in place, so the logs hold just what
 * the test itself causes.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/host/headless_host.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "tests/engine/ui/ui_test_support.h"

using namespace engine;

namespace {

class UiControls : public ::testing::Test {
 protected:
  HeadlessHost host;
};

using ui_test::MakeUi;
using ui_test::Rt;

TEST_F(UiControls, SelectableTintFollowsPointerState) {
  GameObject* g = MakeUi("B", nullptr);
  auto* img = g->AddComponent<Image>();
  auto* b = g->AddComponent<Button>();
  ASSERT_EQ(b->targetGraphic.get(), img);  // found on the same object
  struct Step { void (Selectable::*action)(); SelectionState state; };
  // The order matters, as each action starts from the state the last one left: releasing gives
  // Highlighted, not Normal, because the pointer is still inside.
  for (Step s : {Step{&Selectable::OnPointerEnter, SelectionState::Highlighted}, Step{&Selectable::OnPointerDown, SelectionState::Pressed},
                 Step{&Selectable::OnPointerUp, SelectionState::Highlighted}, Step{&Selectable::OnPointerExit, SelectionState::Normal}}) {
    (b->*s.action)();
    EXPECT_EQ(b->currentState(), s.state);
  }
  b->OnPointerDown();
  EXPECT_EQ(img->tint(), b->colors.pressedColor);
  b->setInteractable(false);
  EXPECT_EQ(img->tint(), b->colors.disabledColor);
  b->setInteractable(true);
  b->setEnabled(false);
  // A disabled component goes back to the normal colour; the disabled colour belongs to
  // interactable being false.
  EXPECT_EQ(img->tint(), b->colors.normalColor);
}

TEST_F(UiControls, ToggleGroupKeepsOneOn) {
  GameObject* root = MakeUi("Root", nullptr);
  auto* group = root->AddComponent<ToggleGroup>();
  std::vector<Toggle*> ts;
  std::vector<std::string> log;
  for (int i = 0; i < 3; ++i) {
    GameObject* g = MakeUi("T" + std::to_string(i), root);
    auto* check = MakeUi("Check", g)->AddComponent<Image>();
    auto* t = g->AddComponent<Toggle>();
    t->graphic = check;
    // Set silently and before the group is assigned, so the first toggle starts on without the
    // group or a listener taking part.
    t->SetIsOnWithoutNotify(i == 0);
    t->group = group;
    // The index is captured by value, since the loop variable is gone when the event fires.
    t->onValueChanged.AddListener([&log, i](bool on) { log.push_back(std::to_string(i) + (on ? "+" : "-")); });
    ts.push_back(t);
  }
  ts[2]->OnPointerClick();
  // The toggle that loses its place reports first, then the clicked one.
  EXPECT_EQ(log, (std::vector<std::string>{"0-", "2+"}));
  EXPECT_FALSE(ts[0]->isOn());
  EXPECT_TRUE(ts[2]->isOn());
  // The check mark is hidden through its renderer's alpha, and the object itself stays.
  EXPECT_FLOAT_EQ(ts[0]->graphic->canvasRenderer()->GetAlpha(), 0);
  EXPECT_FLOAT_EQ(ts[2]->graphic->canvasRenderer()->GetAlpha(), 1);
  log.clear();
  ts[2]->OnPointerClick();  // the last one on cannot switch off
  EXPECT_TRUE(ts[2]->isOn());
  EXPECT_TRUE(log.empty());
  group->allowSwitchOff = true;
  ts[2]->OnPointerClick();
  EXPECT_EQ(log, (std::vector<std::string>{"2-"}));
}

TEST_F(UiControls, SliderClampsRoundsAndNotifiesOnChange) {
  GameObject* g = MakeUi("S", nullptr);
  auto* s = g->AddComponent<Slider>();
  auto* fill = Rt(MakeUi("Fill", g));
  s->fillRect = fill;
  s->setMaxValue(10);
  std::vector<float> fired;
  s->onValueChanged.AddListener([&](float v) { fired.push_back(v); });
  struct Case { float set; bool whole; float expect; };
  // The second 2.5 is no change and fires nothing. 20 is clamped to 10 and -1 to 0, and 3.6 rounds
  // to 4 as a whole number. That flag flips while the value is 0, so switching it adds no event.
  for (Case c : {Case{2.5f, false, 2.5f}, Case{2.5f, false, 2.5f}, Case{20, false, 10}, Case{-1, false, 0}, Case{3.6f, true, 4}}) {
    s->setWholeNumbers(c.whole);
    s->setValue(c.set);
    EXPECT_FLOAT_EQ(s->value(), c.expect) << c.set;
  }
  EXPECT_EQ(fired, (std::vector<float>{2.5f, 10, 0, 4}));
  // The fill ends at the normalised value: 4 of 0..10 is 0.4.
  EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.4f);
  s->SetValueWithoutNotify(7);
  EXPECT_EQ(fired.size(), 4u);
  EXPECT_FLOAT_EQ(s->normalizedValue(), 0.7f);
}

TEST_F(UiControls, ScrollRectFollowsScrollbar) {
  GameObject* view = MakeUi("View", nullptr);
  Rt(view)->sizeDelta = {100, 100};
  GameObject* content = MakeUi("Content", view);
  Rt(content)->sizeDelta = {500, 100};
  Rt(content)->pivot = {0, 0.5f};
  // With the pivot on the left edge and the view 100 wide around its centre, -50 is the view's
  // left edge.
  Rt(content)->anchoredPosition = {-50, 0};  // left edges aligned
  GameObject* sbObj = MakeUi("Bar", nullptr);
  auto* bar = sbObj->AddComponent<Scrollbar>();
  auto* sr = view->AddComponent<ScrollRect>();
  sr->content = Rt(content);
  sr->horizontalScrollbar = bar;
  // The content and scrollbar were assigned after the component was already added, so it is
  // switched off and on to pick them up.
  sr->setEnabled(false);
  sr->setEnabled(true);  // binds the scrollbar
  EXPECT_NEAR(sr->horizontalNormalizedPosition(), 0, 1e-5);
  // The handle's size is the visible share of the content: 100 / 500.
  EXPECT_NEAR(bar->size(), 0.2f, 1e-5);
  int changes = 0;
  sr->onValueChanged.AddListener([&](Vector2) { ++changes; });
  bar->setValue(0.5f);
  EXPECT_NEAR(sr->horizontalNormalizedPosition(), 0.5f, 1e-5);
  // The content can travel 500 - 100 = 400, so half way moves it 200 to the left.
  EXPECT_NEAR(Rt(content)->anchoredPosition.x, -50 - 200, 1e-3);
  // One change, not two: moving the bar must not echo back through the ScrollRect.
  EXPECT_EQ(changes, 1);
  // The other direction: moving the ScrollRect has to carry the bar along.
  sr->setHorizontalNormalizedPosition(1);
  EXPECT_NEAR(bar->value(), 1, 1e-5);
  EXPECT_NEAR(Rt(content)->anchoredPosition.x, -50 - 400, 1e-3);
  bar->setValue(3);  // clamped
  EXPECT_FLOAT_EQ(bar->value(), 1);
}

}  // namespace
