/*
 * Runs the colour-mixing game from its start through each asked colour to the end objects. While
 * playing, the pipette follows the mouse in place of the system cursor, and a press either loads
 * it with a pot's colour or pours its colour into the bowl. NextColor moves the question on and
 * ends the game after the last colour. The static Instance points to the controller that started
 * last.
 */
#include "games/scene/colour_mixing/color_mix_game_controller.h"

#include <algorithm>

#include "engine/async/awaitables.h"
#include "engine/content/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/input/cursor.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/time/time.h"
#include "frameworks/utility/animation_utility.h"
#include "games/scene/colour_mixing/color_object.h"

namespace games::scene::colour_mixing {

KL_REGISTER(ColorMixGameController)

engine::Ref<ColorMixGameController> ColorMixGameController::Instance;

namespace {
// The pointer one unit in front of the main camera.
bool PointerAtDepthOne(engine::Vector3& out) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return false;
  engine::Vector3 screen = engine::Input::mousePosition();
  // The depth is the distance from the camera; leaving it at 0 would put the point at the camera
  // itself.
  screen.z = 1;
  out = camera->ScreenToWorldPoint(screen);
  return true;
}
}  // namespace

void ColorMixGameController::Start() {
  isAnimating = false;
  // Hidden through its alpha, which WrongAnswerEffect later raises and lowers.
  if (wrongAnswerSprite) wrongAnswerSprite->color = {1, 1, 1, 0};
  if (UIElements) UIElements->SetActive(true);
  if (Instance && Instance.get() != this) engine::Destroy(Instance->gameObject());
  Instance = engine::Ref<ColorMixGameController>(this);
}

void ColorMixGameController::OnDestroy() {
  // Leaving the lesson mid-game gives the pointer back.
  engine::Cursor::setVisible(true);
  // Cleared only by its current holder: a newer controller may already have taken Instance over,
  // and the older one's late destruction must not wipe it.
  if (Instance.get() == this) Instance = {};
}

void ColorMixGameController::OnApplicationPause(bool) { frameworks::lesson_hooks::StandardLessonHooks::OnApplicationPause(); }

void ColorMixGameController::StartGame() {
  if (gameObject()->childCount() > 0) gameObject()->GetChild(0)->SetActive(true);
  Init();
  if (introObject) introObject->SetActive(false);
}

void ColorMixGameController::Replay() { Init(); }

// Serves both the first start and a replay, so it undoes what a finished run left behind: the end
// objects are hidden, the cursor is hidden again and the questions restart at index 0.
void ColorMixGameController::Init() {
  RegisterLessonStart();
  for (const auto& o : endObjects)
    if (o) o->SetActive(false);
  _isPlaying = true;
  // The pipette is the pointer now.
  engine::Cursor::setVisible(false);
  // One pipette in play: a replay replaces the old one rather than adding a second.
  if (pipette) engine::Destroy(pipette->gameObject());
  pipette = {};
  if (pipettePrefab) {
    engine::GameObject* g = engine::Instantiate(pipettePrefab.get(), gameObject(), false);
    g->SetActive(true);
    pipette = g->GetComponent<ColorMixPointer>();
    engine::Vector3 p;
    // Placed at once, so that the new pipette does not wait for the next Update to reach the
    // pointer.
    if (pipette && PointerAtDepthOne(p)) pipette->SetPosition(p);
  } else {
    engine::Log::Error("ColorMixGameController: " + gameObject()->name() + " has no pipette template");
  }
  currentColorIndex = 0;
  SetQuestionText();
}

ColorsEnum ColorMixGameController::GetCurrentColorToMix() const {
  // After the last colour the index equals the list size, so callers then get Gray instead of a
  // read past the end.
  if (currentColorIndex < 0 || currentColorIndex >= static_cast<int>(colorsToMix.size())) return ColorsEnum::Gray;
  return colorsToMix[static_cast<size_t>(currentColorIndex)];
}

void ColorMixGameController::SetQuestionText() {
  if (!QuestionText || colorsToMix.empty()) return;
  const ColorsEnum asked = GetCurrentColorToMix();
  QuestionText->setText(Colors::GetColorName(asked));
  QuestionText->color = Colors::EnumToColor(asked);
}

void ColorMixGameController::Update() {
  if (!_isPlaying || !pipette) return;
  engine::Vector3 p;
  if (PointerAtDepthOne(p)) pipette->SetPosition(p);
  // Presses made while an earlier tap still waits for its contacts are ignored.
  if (engine::Input::GetMouseButtonDown(0) && !tapPending_) OnTap();
}

// A pot under the tip takes precedence over the bowl, and the bowl accepts paint only while
// isAnimating is false.
void ColorMixGameController::OnTap() {
  tapPending_ = true;
  StartRoutine([this]() -> engine::Task<void> {
    // Two frames, so that the tip's contacts at the new place are known.
    co_await engine::Frames(2);
    // Released before the early exits below; otherwise a pipette that has gone would leave every
    // later tap blocked.
    tapPending_ = false;
    // Read again after the wait, because a replay or the end of the game may have destroyed the
    // pipette in those two frames.
    ColorMixPointer* p = pipette.get();
    if (!p || !p->pipetteColor) co_return;
    if (ColorObject* pot = p->chosenColorObject.get())
      p->pipetteColor->SetColor(pot->GetColor());
    else if (p->inColorMixer && !isAnimating && _colorMixer)
      _colorMixer->AddColor(p->pipetteColor->GetColor());
  });
}

// With two colours, the first call moves the index to 1 and asks the second; the next call moves
// it to 2 and completes the task.
void ColorMixGameController::NextColor() {
  ++currentColorIndex;
  if (currentColorIndex < static_cast<int>(colorsToMix.size()))
    SetQuestionText();
  else
    TaskCompleted();
}

void ColorMixGameController::TaskCompleted() {
  RegisterLessonEnd();
  // Stops Update from following the pointer and taking taps now that the pipette is going away.
  _isPlaying = false;
  engine::Cursor::setVisible(true);
  if (pipette) engine::Destroy(pipette->gameObject());
  pipette = {};
  for (const auto& o : endObjects) {
    if (!o) continue;
    o->SetActive(true);
    // The routine outlasts the loop, so it captures a handle of its own and not the loop's
    // reference.
    engine::Ref<engine::GameObject> obj = o;
    StartRoutine([obj]() -> engine::Task<void> { co_await frameworks::utility::AnimationUtility::ScaleIn(obj, 1, {}, 1, 0); });
  }
}

// Fades in over about a second, holds for half a second and fades out over another. The handle is
// tested again after each wait, since the text may be destroyed in between. Clamping makes the
// alpha end exactly at 1 and 0: frames of 0.4 s give 0.4, 0.8, 1.
engine::Task<void> ColorMixGameController::WrongAnswerEffect() {
  engine::Ref<engine::Text> text = wrongAnswerSprite;
  if (!text) co_return;
  float a = 0;
  while (a < 1) {
    a = std::min(1.f, a + static_cast<float>(engine::Time::deltaTime()));
    if (!text) co_return;
    text->color = {1, 1, 1, a};
    co_await engine::NextFrame();
  }
  co_await engine::WaitForSeconds(0.5);
  while (a > 0) {
    a = std::max(0.f, a - static_cast<float>(engine::Time::deltaTime()));
    if (!text) co_return;
    text->color = {1, 1, 1, a};
    co_await engine::NextFrame();
  }
}

void ColorMixGameController::Reflect(engine::Reflector<ColorMixGameController>& r) {
  r.Field("pipettePrefab", &ColorMixGameController::pipettePrefab)
      .Field("_colorMixer", &ColorMixGameController::_colorMixer)
      .Field("colorsToMix", &ColorMixGameController::colorsToMix)
      .Field("wrongAnswerSprite", &ColorMixGameController::wrongAnswerSprite)
      .Field("UIElements", &ColorMixGameController::UIElements)
      .Field("QuestionText", &ColorMixGameController::QuestionText)
      .Field("endObjects", &ColorMixGameController::endObjects)
      .Field("introObject", &ColorMixGameController::introObject);
  // Registered by name, beside the fields, so that these two can be reached through reflection.
  r.Method("StartGame", &ColorMixGameController::StartGame);
  r.Method("Replay", &ColorMixGameController::Replay);
}

}  // namespace games::scene::colour_mixing
