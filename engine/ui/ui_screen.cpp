#include "engine/ui/ui_screen.h"

#include "engine/render/screen.h"

namespace engine {

// One screen size for cameras and canvases alike.
Vector2 UiScreen::size() { return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}; }

void UiScreen::SetSize(float width, float height) {
  Screen::SetResolution(static_cast<int>(width), static_cast<int>(height));
}

void UiScreen::Reset() { Screen::Reset(); }

}  // namespace engine
