/*
 * Builds a hidden picture once and shows it for a moment at each press of the button on the same
 * object. StartFunc needs helpImage set beforehand and links the press to ShowHint, which starts
 * the Hint routine. The picture's active flag doubles as the busy flag between the two. OnDestroy
 * undoes both the listener and the picture.
 */
#include "games/question/paint/button_script.h"

#include "core/animation_tasks/effects/scale_effects.h"
#include "engine/async/awaitables.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_renderer.h"

namespace games::question::paint {

KL_REGISTER(ButtonScript)

namespace {

// The hint grows and shrinks in 0.2 s, eased in and out, as the palette's effects do.
engine::AnimationCurve Ease() { return engine::AnimationCurve::EaseInOut(0, 0, 0.2f, 1); }

// With layers A, B and C this gives B; with fewer than two it falls back to "Default".
std::string SecondToLastLayer() {
  const auto& all = engine::SortingLayers::All();
  return all.size() >= 2 ? all[all.size() - 2].name : std::string("Default");
}

}  // namespace

void ButtonScript::StartFunc() {
  engine::GameObject* g = engine::GameObject::Create("Paint Hint");
  g->transform()->setPosition({helpImagePosition.x, helpImagePosition.y, 0});
  auto* sr = g->AddComponent<engine::SpriteRenderer>();
  sr->sprite = helpImage;
  // The size is read after the sprite is set and before the draw mode changes, then written back
  // so that the picture keeps its natural size.
  const engine::Vector2 natural = sr->size();
  sr->drawMode = engine::SpriteDrawMode::Sliced;
  sr->setSize(natural);
  sr->sortingLayerName = SecondToLastLayer();
  sr->sortingOrder = 20;
  g->SetActive(false);
  _spriteGo = g;
  helpButton = GetComponent<engine::Button>();
  if (engine::Button* b = helpButton.get())
    listener_ = b->onClick.AddListener([self = engine::Ref<ButtonScript>(this)] {
      if (self) self->ShowHint();
    });
}

void ButtonScript::ShowHint() {
  engine::GameObject* g = _spriteGo.get();
  // A press while the hint is up is ignored; Hint() clears the flag at its end, about 2.9 s later
  // (0.2 + 2.5 + 0.2).
  if (!g || g->activeSelf()) return;
  g->SetActive(true);
  StartRoutine([this]() -> engine::Task<void> { return Hint(); });
}

engine::Task<void> ButtonScript::Hint() {
  engine::Ref<engine::GameObject> g = _spriteGo;
  if (!g) co_return;
  co_await core::animation_tasks::effects::ScaleIn(g->transform(), Ease()).RunTask();
  co_await engine::WaitForSeconds(2.5);
  // The picture can be destroyed during a wait, so the reference is tested again after it.
  if (!g) co_return;
  co_await core::animation_tasks::effects::ScaleOut(g->transform(), Ease()).RunTask();
  if (g) g->SetActive(false);
}

void ButtonScript::OnDestroy() {
  if (engine::Button* b = helpButton.get())
    if (listener_) b->onClick.RemoveListener(*listener_);
  // The hint lives at the scene's root: it goes with the question's help rather than piling up.
  if (_spriteGo) engine::Destroy(_spriteGo.get());
}

}  // namespace games::question::paint
