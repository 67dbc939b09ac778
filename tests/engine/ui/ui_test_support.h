#pragma once
// What the UI tests share: UI elements made in code and a fresh engine on an 800x600 screen.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/host/headless_host.h"
#include "engine/ui/ui_screen.h"

namespace ui_test {

// An active object with a rectangle under `parent` (a root when none).
inline engine::GameObject* MakeUi(const std::string& name, engine::GameObject* parent) {
  return engine::GameObject::Attach(engine::GameObject::CreateDetached(name, true), parent);
}
inline engine::RectTransform* Rt(engine::GameObject* g) { return dynamic_cast<engine::RectTransform*>(g->transform()); }

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::UiScreen::SetSize(800, 600); }
  void TearDown() override { engine::UiScreen::Reset(); }
  engine::HeadlessHost host;
};

}  // namespace ui_test
