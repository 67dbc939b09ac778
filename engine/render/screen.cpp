#include "engine/render/screen.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine {
namespace {
int gWidth = 1920;
int gHeight = 1080;
}  // namespace

int Screen::width() { return gWidth; }
int Screen::height() { return gHeight; }

void Screen::SetResolution(int width, int height) {
  if (width <= 0 || height <= 0) {
    Log::Errorf("Screen: refused size {}x{}; keeping {}x{}", width, height, gWidth, gHeight);
    return;
  }
  gWidth = width;
  gHeight = height;
}

void Screen::Reset() {
  gWidth = 1920;
  gHeight = 1080;
}

}  // namespace engine

namespace engine {
namespace {
// A fresh engine (a new test host) starts from the defaults.
const bool kResetRegistered = (Runtime::AddResetHook([] { Screen::Reset(); }), true);
}  // namespace
}  // namespace engine
