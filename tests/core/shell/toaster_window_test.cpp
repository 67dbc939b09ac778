/*
 * Checks the toasts and the window creator on a headless host. Toasts share one static slot:
 * showing one may replace, keep or ignore what the slot holds, and the slot reads as empty once
 * its object is destroyed, which happens when its time runs out. Windows are loaded from a
 * template path and placed under the creator, and input is locked only after that has worked. The
 * last test covers switching a group of controls on and off.
 */
#include <gtest/gtest.h>

#include "core/shell/game_object_ui_extensions.h"
#include "core/shell/toaster.h"
#include "core/shell/window_creator.h"
#include "engine/content/resources.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/host/headless_host.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

using namespace core::shell;
using engine::GameObject;
using P = ToastPicType::PicType;

namespace {

class Toasts : public ::testing::Test {
 protected:
  void SetUp() override {
    // Picture toasts draw on the first child's Image. Checking the template here makes a content
    // mistake fail at once, not as a null access inside a test.
    GameObject* pic = engine::Resources::Load<GameObject>("ToastPic");
    ASSERT_NE(pic, nullptr);
    ASSERT_NE(pic->GetChild(0)->GetComponent<engine::Image>(), nullptr) << "the picture toast draws on its panel";
    host.Step();
  }
  engine::HeadlessHost host{std::string(KL_SOURCE_DIR) + "/content"};
};

// The toast's first child carries the placement. The result is null if that child has no
// RectTransform, and the toast itself must not be null.
engine::RectTransform* Panel(GameObject* g) { return dynamic_cast<engine::RectTransform*>(g->GetChild(0)->transform()); }

TEST_F(Toasts, TextToastIsPlacedAndTimed) {
  Toaster::ShowMessage("Top", Toaster::Position::Top, Toaster::Time::ThreeSecond);
  GameObject* top = Toaster::clone.get();
  ASSERT_NE(top, nullptr);
  // Anchor y is 1 at the top edge and 0 at the bottom, so the offset is negative for a top toast
  // and positive for a bottom one; both move it 100 units inwards.
  EXPECT_EQ(Panel(top)->anchorMin, engine::Vector2(0.5f, 1));
  EXPECT_EQ(Panel(top)->anchoredPosition, engine::Vector2(0.5f, -100));
  EXPECT_EQ(top->GetChild(0)->GetChild(0)->GetChild(0)->GetComponent<engine::Text>()->text(), "Top");
  host.StepSeconds(2.9);
  EXPECT_TRUE(Toaster::clone);
  host.StepSeconds(0.2);
  EXPECT_FALSE(Toaster::clone);

  Toaster::ShowMessage("Bottom", Toaster::Position::Bottom, Toaster::Time::HalfSecond);
  EXPECT_EQ(Panel(Toaster::clone.get())->anchorMax, engine::Vector2(0.5f, 0));
  EXPECT_EQ(Panel(Toaster::clone.get())->anchoredPosition, engine::Vector2(0.5f, 100));
  host.StepSeconds(0.55);
  EXPECT_FALSE(Toaster::clone);
  // 9 is not one of the named times, and such a value falls back to 3 seconds.
  EXPECT_EQ(Toaster::Seconds(static_cast<Toaster::Time>(9)), 3);
}

// The slot rules: what is in the slot, what is asked, and what holds the slot afterwards.
TEST_F(Toasts, SlotRules) {
  enum What { None, Text, Pic, Load };
  struct Case {
    What held;
    What asked;
    bool heldSurvives;
    What after;
  };
  // A text takes the slot from anything and removes what was there. A picture gets in only when
  // the slot is empty. A load screen takes the slot from a text but leaves that text alive, so the
  // old toast stays on screen without being in the slot.
  const Case cases[] = {
      {None, Text, false, Text}, {None, Pic, false, Pic},  {None, Load, false, Load},
      {Text, Text, false, Text}, {Text, Pic, true, Text},  {Text, Load, true, Load},
      {Pic, Text, false, Text},  {Pic, Pic, true, Pic},    {Load, Text, false, Text},
      {Load, Pic, true, Load},   {Load, Load, true, Load},
  };
  auto show = [](What w) {
    if (w == Text) Toaster::ShowMessage("m", Toaster::Position::Top, Toaster::Time::OneSecond);
    if (w == Pic) Toaster::ShowPicMessage(P::Internet);
    if (w == Load) Toaster::ShowLoadScreen();
  };
  for (const Case& c : cases) {
    show(c.held);
    // The reference was copied before the second call, since the slot may already point elsewhere.
    // An object marked for destruction still exists until the frame ends, so that mark counts as
    // gone too.
    engine::Ref<GameObject> held = Toaster::clone;
    show(c.asked);
    if (c.held != None) EXPECT_EQ(held && !held->pendingDestroy(), c.heldSurvives) << c.held << " then " << c.asked;
    GameObject* now = Toaster::clone.get();
    ASSERT_NE(now, nullptr);
    const char* expected = c.after == Text ? "Message" : c.after == Pic ? "ToastPic" : "LoadScreen";
    // rfind from position 0 only matches at the start, so it tests for a prefix and allows a
    // suffix after the template's name.
    EXPECT_EQ(now->name().rfind(expected, 0), 0u) << c.held << " then " << c.asked << ": " << now->name();
    // Destroying all roots and stepping once empties the slot, so each case starts from nothing
    // held.
    for (GameObject* g : engine::SceneManager::GetActiveScene()->GetRootGameObjects()) engine::Destroy(g);
    host.Step();
  }
}

TEST_F(Toasts, PictureToastShowsAfterTheTextToastEndsWithDefaultPlacement) {
  Toaster::ShowMessage("m", Toaster::Position::Top, Toaster::Time::OneSecond);
  Toaster::ShowNoInternet();
  EXPECT_EQ(Toaster::clone->name().rfind("Message", 0), 0u);
  host.StepSeconds(1.05);
  // The first request was dropped, not queued, so it has to be made again once the text toast's
  // second is over.
  Toaster::ShowNoInternet();
  GameObject* pic = Toaster::clone.get();
  ASSERT_NE(pic, nullptr);
  EXPECT_EQ(Panel(pic)->anchoredPosition, engine::Vector2(0, 0));
  EXPECT_EQ(Panel(pic)->localScale(), engine::Vector3(1));
  EXPECT_EQ(pic->GetChild(0)->GetComponent<engine::Image>()->sprite.get(),
            engine::Resources::Load<engine::Sprite>("Toasts/Internet"));
  host.StepSeconds(3.05);
  EXPECT_FALSE(Toaster::clone);
}

class Windows : public ::testing::Test {
 protected:
  void SetUp() override {
    // The hook records whether the creator already had a child when it ran, which is how the test
    // can tell the order of creating and locking.
    WindowCreator::onLockInput = [this] {
      ++locks;
      windowExistedAtLock = WindowCreator::Instance && WindowCreator::Instance->gameObject()->childCount() > 0;
    };
  }
  // The hook captures the fixture, so it must not outlive it.
  void TearDown() override { WindowCreator::onLockInput = nullptr; }
  engine::HeadlessHost host{std::string(KL_SOURCE_DIR) + "/tests/core/shell/fixtures/content"};
  int locks = 0;
  bool windowExistedAtLock = false;
};

TEST_F(Windows, CreatesUnderTheCreatorThenLocks) {
  GameObject* g = GameObject::Create("Creator");
  auto* wc = g->AddComponent<WindowCreator>();
  wc->path = "Windows";
  // The creator registers itself as the static instance as soon as it is added, before its path is
  // used.
  EXPECT_EQ(WindowCreator::Instance.get(), wc);
  engine::LogCapture log;
  GameObject* w = wc->CreateWindow("Parents Link Page");
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(log.Contains("Windows/Parents Link Page"));
  EXPECT_EQ(w->parent(), g);
  EXPECT_TRUE(w->activeInHierarchy()) << "the template is authored inactive";
  EXPECT_EQ(locks, 1);
  EXPECT_TRUE(windowExistedAtLock);
}

// A missing template gives null and must not lock input, as there would be no window to close and
// so no way to unlock it.
TEST_F(Windows, MissingTemplateIsLoggedAndLeavesInputUnlocked) {
  auto* wc = GameObject::Create("Creator")->AddComponent<WindowCreator>();
  wc->path = "Windows";
  engine::LogCapture log;
  EXPECT_EQ(wc->CreateWindow("No Such Window"), nullptr);
  EXPECT_EQ(locks, 0);
  EXPECT_TRUE(log.ContainsSubstring("Windows/No Such Window"));
}

TEST_F(Windows, InteractableChildrenOnActiveObjectsOnly) {
  GameObject* form = GameObject::Create("Form");
  auto* holder = form->AddComponent<engine::Button>();
  GameObject* on = GameObject::Create("On");
  on->SetParent(form);
  auto* b1 = on->AddComponent<engine::Button>();
  GameObject* off = GameObject::Create("Off");
  off->SetParent(form);
  auto* b2 = off->AddComponent<engine::Button>();
  // Set explicitly before the object is deactivated, so the later check shows that the sweep
  // passed it by.
  b2->setInteractable(true);
  off->SetActive(false);
  // The sweep includes the holder itself as well as the controls below it.
  GameObjectUiExtensions::DisableInteractableChildren(holder);
  EXPECT_FALSE(holder->interactable());
  EXPECT_FALSE(b1->interactable());
  EXPECT_TRUE(b2->interactable());
  GameObjectUiExtensions::EnableInteractableChildren(holder);
  EXPECT_TRUE(b1->interactable());
  GameObjectUiExtensions::SetInteractiveChildState(nullptr, false);  // nothing happens
}

}  // namespace
