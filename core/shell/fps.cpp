/*
 * Smooths the unscaled frame time and writes it to a text label as milliseconds and frames per
 * second, refitting the label to the screen on each update that shows it.
 */
#include "core/shell/fps.h"

#include <cmath>
#include <fmt/format.h>

#include "engine/core/rect_transform.h"
#include "engine/render/screen.h"
#include "engine/settings/settings.h"
#include "engine/time/time.h"

namespace core::shell {

KL_REGISTER(FPS)

void FPS::Awake() { label = GetComponent<engine::Text>(); }

std::string FPS::Format(float dt) {
  // A dt of 0 reads as 0 fps instead of dividing by zero; 0.02 gives 20.0 ms (50 fps).
  const double fps = dt > 0 ? 1.0 / dt : 0.0;
  return fmt::format("{:.1f} ms ({:.0f} fps)", dt * 1000.0, std::isfinite(fps) ? fps : 0.0);
}

void FPS::Update() {
  // Runs before the visibility checks, so the average is already current when the label appears.
  // Each update closes a tenth of the gap: from 0.020, a 0.030 frame gives 0.021.
  deltaTime += (static_cast<float>(engine::Time::unscaledDeltaTime()) - deltaTime) * 0.1f;
  if (!label) return;
  // Placed in every settings corner, shown only where the setting asks for it.
  const bool shown = engine::Settings::Current().showFrameTime;
  if (label->enabled() != shown) label->setEnabled(shown);
  if (!shown) return;
  const int h = engine::Screen::height();
  // Whole-number division: a height of 1080 gives 2160 / 50 = 43.
  label->fontSize = h * 2 / 50;
  label->alignment = engine::TextAnchor::UpperLeft;
  label->color = engine::Color::HSVToRGB(0.45f, 1, 1);
  if (auto* rt = dynamic_cast<engine::RectTransform*>(transform())) {
    rt->anchorMin = {0, 1};
    rt->anchorMax = {0, 1};
    rt->pivot = {0, 1};
    rt->anchoredPosition = {0, 0};
    rt->sizeDelta = {static_cast<float>(engine::Screen::width()), static_cast<float>(h * 2 / 100)};
  }
  label->setText(Format(deltaTime));
}

}  // namespace core::shell
