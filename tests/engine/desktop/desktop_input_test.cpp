/*
 * Pushes synthetic SDL events and checks what the engine's Input reports once the desktop host has
 * run a frame. The helpers only queue events, so nothing changes until RunFrame takes them in.
 * Single-frame states such as a key going down must be read before the next frame. Modifier keys
 * are set directly in SDL's global state, and TearDown clears them.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/desktop/desktop_host.h"
#include "engine/host/headless_host.h"
#include "engine/input/input.h"
#include "tests/engine/desktop/open_desktop.h"

using namespace engine;

namespace {

constexpr int kW = 320, kH = 180;

class DesktopInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here makes gtest skip the test body, so no test runs on a desktop that did
    // not open.
    ASSERT_TRUE(test::OpenHiddenDesktop(desktop, kW, kH));
  }
  void TearDown() override {
    // The modifier state belongs to SDL, not the window, so a test that stops early would
    // otherwise pass Ctrl or Shift on to the next.
    SDL_SetModState(KMOD_NONE);
    desktop.Close();
  }

  static void Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union, so the position must go into the member that fits the type. SDL copies
    // the event into its queue, so a local variable is enough.
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    SDL_PushEvent(&e);
  }
  static void Key(SDL_Keycode k, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    // Only the key symbol is filled in; the scancode stays zero.
    e.key.keysym.sym = k;
    SDL_PushEvent(&e);
  }

  HeadlessHost host;
  DesktopHost desktop;
};

TEST_F(DesktopInputTest, MouseIsThePointerWithTheOriginBottomLeft) {
  Mouse(SDL_MOUSEBUTTONDOWN, 40, 30);  // window coordinates: top-left origin
  desktop.RunFrame(1.0 / 60);
  // Window y 30 becomes 180 - 30 = 150 from the bottom.
  EXPECT_EQ(Input::mousePosition(), Vector3(40, kH - 30, 0));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  Mouse(SDL_MOUSEBUTTONUP, 50, 30);
  desktop.RunFrame(1.0 / 60);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(DesktopInputTest, KeysAndTypedTextUseTheEngineNames) {
  struct Case {
    SDL_Keycode key;
    const char* name;
  };
  const Case cases[] = {{SDLK_LEFT, "left"}, {SDLK_a, "a"}, {SDLK_z, "z"}, {SDLK_ESCAPE, "escape"},
                        {SDLK_RETURN, "return"}, {SDLK_BACKSPACE, "backspace"}, {SDLK_SPACE, "space"}};
  // Press and release get a frame each, so a case starts with the previous key already up.
  for (const Case& c : cases) {
    Key(c.key, true);
    desktop.RunFrame(1.0 / 60);
    EXPECT_TRUE(Input::GetKeyDown(c.name)) << c.name;
    Key(c.key, false);
    desktop.RunFrame(1.0 / 60);
    EXPECT_FALSE(Input::GetKey(c.name)) << c.name;
  }
  SDL_Event t{};
  t.type = SDL_TEXTINPUT;
  // The letter takes two bytes in UTF-8, and inputString must return both unchanged.
  SDL_strlcpy(t.text.text, "ў", sizeof t.text.text);
  SDL_PushEvent(&t);
  desktop.RunFrame(1.0 / 60);
  EXPECT_EQ(Input::inputString(), "ў");
}

// Ctrl+drag: two fingers mirrored about the centre, spread following the pointer's distance.
// Shift+drag: two fingers on a fixed circle, angle following the pointer.
TEST_F(DesktopInputTest, CtrlAndShiftDragSynthesisePinchAndTwist) {
  const Vector2 centre(kW / 2.0f, kH / 2.0f);
  SDL_SetModState(KMOD_LCTRL);
  // The press is 60 right of the centre, so the second finger mirrors it at x 100, 120 away.
  Mouse(SDL_MOUSEBUTTONDOWN, 160 + 60, 90);
  desktop.RunFrame(1.0 / 60);
  ASSERT_EQ(Input::touchCount(), 2);
  // Now 30 from the centre: the fingers sit at x 190 and 130, 60 apart with their midpoint still
  // at 160.
  Mouse(SDL_MOUSEMOTION, 160 + 30, 90);
  desktop.RunFrame(1.0 / 60);
  ASSERT_EQ(Input::touchCount(), 2);
  Vector2 a = Input::GetTouch(0).position, b = Input::GetTouch(1).position;
  EXPECT_NEAR(glm::length(a - b), 60, 1e-3);  // pinched in from 120 apart
  EXPECT_NEAR((a + b).x / 2, centre.x, 1e-3);
  Mouse(SDL_MOUSEBUTTONUP, 160 + 30, 90);
  // The count is read only after a second frame, since the touches may still be reported in the
  // frame that ends them. The pinch must be over before the modifier changes.
  desktop.RunFrame(1.0 / 60);
  desktop.RunFrame(1.0 / 60);
  EXPECT_EQ(Input::touchCount(), 0);

  SDL_SetModState(KMOD_LSHIFT);
  // This press fixes the radius at 50, so the fingers stay 100 apart.
  Mouse(SDL_MOUSEBUTTONDOWN, 160 + 50, 90);
  desktop.RunFrame(1.0 / 60);
  // The pointer is now only 10 from the centre, but just its direction should count.
  Mouse(SDL_MOUSEMOTION, 160, 90 - 10);  // straight above the centre (window y grows down)
  desktop.RunFrame(1.0 / 60);
  ASSERT_EQ(Input::touchCount(), 2);
  a = Input::GetTouch(0).position;
  b = Input::GetTouch(1).position;
  EXPECT_NEAR(glm::length(a - b), 100, 1e-3);  // the radius stays that of the press
  EXPECT_NEAR(a.x, b.x, 1e-3);                 // turned a quarter: one above the other
  Mouse(SDL_MOUSEBUTTONUP, 160, 80);
  desktop.RunFrame(1.0 / 60);
}

}  // namespace
