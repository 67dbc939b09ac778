/*
 * Fills two slots with poured colours and, on the second pour, starts a timed routine that blends
 * them, compares the mixture with the colour the game asks for, registers the answer and resets
 * the bowl. The count in colors picks the slot and decides when mixing starts. Paints are
 * recognised by comparing colours, so what is poured must equal a value of Colors::EnumToColor.
 */
#include "games/scene/colour_mixing/color_mixer.h"

#include <algorithm>

#include "engine/async/awaitables.h"
#include "engine/core/log.h"
#include "engine/time/time.h"
#include "games/scene/colour_mixing/color_mix_game_controller.h"
#include "games/scene/colour_mixing/colors.h"

namespace games::scene::colour_mixing {

KL_REGISTER(ColorMixer)

void ColorMixer::Start() {
  // The colours the slots start with become ResetMixer's targets; a missing renderer leaves the
  // default white.
  if (_color1) defaultColor1 = _color1->color;
  if (_color2) defaultColor2 = _color2->color;
}

void ColorMixer::SetColor(int colorIndex, engine::Color color) {
  if (colorIndex == 1 && _color1) _color1->color = color;
  if (colorIndex == 2 && _color2) _color2->color = color;
}

engine::Color ColorMixer::MixColors(engine::Color color1, engine::Color color2) {
  struct Pair {
    ColorsEnum a, b, result;
  };
  static const Pair table[] = {
      {ColorsEnum::Yellow, ColorsEnum::Blue, ColorsEnum::Green},     {ColorsEnum::Red, ColorsEnum::Yellow, ColorsEnum::Orange},
      {ColorsEnum::Blue, ColorsEnum::White, ColorsEnum::LightBlue},  {ColorsEnum::Red, ColorsEnum::Blue, ColorsEnum::Purple},
      {ColorsEnum::Red, ColorsEnum::White, ColorsEnum::Pink},        {ColorsEnum::Black, ColorsEnum::Blue, ColorsEnum::DarkBlue},
      {ColorsEnum::Black, ColorsEnum::White, ColorsEnum::Gray},      {ColorsEnum::White, ColorsEnum::Yellow, ColorsEnum::LightYellow},
      {ColorsEnum::Red, ColorsEnum::Black, ColorsEnum::Burgundy},
  };
  for (const Pair& p : table) {
    const engine::Color a = Colors::EnumToColor(p.a), b = Colors::EnumToColor(p.b);
    // Both orders are tried: Blue then Yellow matches the Yellow, Blue row and gives Green. Red
    // with Red is in no row and ends as gray.
    if ((color1 == a && color2 == b) || (color1 == b && color2 == a)) return Colors::EnumToColor(p.result);
  }
  engine::Log::Info("Что то пошло не так. Не могу найти подходящий цвет.");
  return Colors::EnumToColor(ColorsEnum::Gray);
}

// The count is raised first, so it doubles as the slot number: pour 1 fills slot 1, pour 2 fills
// slot 2 and starts the routine. A third pour before the reset makes it 3, which SetColor ignores
// and the test for 2 turns away.
void ColorMixer::AddColor(engine::Color color) {
  ++colors;
  SetColor(colors, color);
  if (colors != 2) return;
  StartRoutine([this]() -> engine::Task<void> {
    co_await engine::WaitForSeconds(1.5);
    // Taken before the blend starts, because the blend overwrites both slot colours.
    const engine::Color mixture = MixColors(_color1 ? _color1->color : engine::Color{}, _color2 ? _color2->color : engine::Color{});
    // Runs as its own routine so that judging goes on while the bowl changes colour; after a right
    // answer the wait of 2 seconds outlasts the blend.
    StartRoutine([this, mixture]() -> engine::Task<void> { co_await ColorLerp(mixture); });
    ColorMixGameController* game = ColorMixGameController::Instance.get();
    if (game) game->isAnimating = true;
    if (game && mixture == Colors::EnumToColor(game->GetCurrentColorToMix())) {
      co_await engine::WaitForSeconds(2);
      // The controller is looked up again after the wait, since it may have gone in the meantime.
      if ((game = ColorMixGameController::Instance.get())) {
        game->RegisterAnswer(true);
        game->NextColor();
      }
    } else {
      if (game) {
        game->RegisterAnswer(false);
        co_await game->WrongAnswerEffect();
      }
      co_await engine::WaitForSeconds(1);
    }
    co_await ResetMixer();
    if ((game = ColorMixGameController::Instance.get())) game->isAnimating = false;
  });
}

engine::Task<void> ColorMixer::Blend(engine::Color to1, engine::Color to2) {
  // The start colours are captured once; lerping from the current colour would speed up the change
  // and bend its course.
  const engine::Color from1 = _color1 ? _color1->color : to1, from2 = _color2 ? _color2->color : to2;
  float t = 0;
  while (t < 1) {
    // Grows by elapsed time, so a blend takes about one second at any frame rate. With frames of
    // 0.4 s it goes 0.4, 0.8, 1: the clamp makes the last step land on the target.
    t = std::min(1.f, t + static_cast<float>(engine::Time::deltaTime()));
    if (_color1) _color1->color = engine::Color::Lerp(from1, to1, t);
    if (_color2) _color2->color = engine::Color::Lerp(from2, to2, t);
    if (t >= 1) break;
    co_await engine::NextFrame();
  }
}

engine::Task<void> ColorMixer::ColorLerp(engine::Color targetColor) { co_await Blend(targetColor, targetColor); }

engine::Task<void> ColorMixer::ResetMixer() {
  colors = 0;
  co_await Blend(defaultColor1, defaultColor2);
}

void ColorMixer::Reflect(engine::Reflector<ColorMixer>& r) {
  r.Field("_color1", &ColorMixer::_color1).Field("_color2", &ColorMixer::_color2);
}

}  // namespace games::scene::colour_mixing
