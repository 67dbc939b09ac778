/*
 * Turns pointer events on menu items and on the two breadcrumb buttons into page transitions.
 * Presses are ignored unless the manager is free. An item hands over its own ids and position,
 * while the buttons use those the manager stored on the way in. Item transitions are left to run
 * by themselves; the buttons wait for theirs in a routine and stay blocked by _buttonInTask until
 * it ends.
 */
#include "app/legacy_launchers/selection_controller.h"

#include "app/legacy_launchers/scene_transition_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace app::legacy_launchers {

KL_REGISTER(SelectionController)
KL_REGISTER(ButtonClasses)
KL_REGISTER(ButtonHome)

namespace {

// A missing manager counts as busy, so a handler that gets past this check can use Instance
// without testing it.
bool Busy() {
  SceneTransitionManager* m = SceneTransitionManager::Instance.get();
  return !m || m->inTask;
}

bool Shown(const engine::Ref<engine::GameObject>& g) {
  engine::GameObject* o = g.get();
  return o && o->activeSelf();
}

void SetAlpha(const engine::Ref<engine::SpriteRenderer>& sr, float a) {
  if (engine::SpriteRenderer* s = sr.get()) s->color.a = a;
}

engine::Vector2 Xy(const engine::Vector3& v) { return {v.x, v.y}; }

// The sprite on the object or its nearest ancestor with one.
engine::SpriteRenderer* OwnSprite(engine::Component& c) { return c.GetComponentInParent<engine::SpriteRenderer>(); }

}  // namespace

// The page builder attaches the label before the picture, so child 0 is the label; its place is
// stored as the rest position.
void SelectionController::Start() {
  if (gameObject()->childCount() > 0) {
    _child = gameObject()->GetChild(0);
    _childStartPos = _child->transform()->localPosition();
  }
  _spriteRenderer = GetComponentInChildren<engine::SpriteRenderer>();
}

void SelectionController::LabelHome() {
  if (engine::GameObject* c = _child.get()) c->transform()->setLocalPosition(_childStartPos);
}

void SelectionController::OnMouseEnter() {
  if (Busy()) return;
  // Offset from the stored rest position, not the current one, so repeated enters do not add up.
  if (IsGame())
    if (engine::GameObject* c = _child.get()) c->transform()->setLocalPosition(_childStartPos + engine::Vector3(0.2f, 0, 0));
  SetAlpha(_spriteRenderer, 1);
}

void SelectionController::OnMouseExit() {
  if (Busy()) return;
  if (IsGame()) LabelHome();
  SetAlpha(_spriteRenderer, 0.75f);
}

// A hover can end without a handled exit when the page is hidden, as OnMouseExit does nothing
// while the manager is busy.
void SelectionController::OnDisable() {
  if (IsGame()) LabelHome();
}

void SelectionController::OnMouseDown() {
  if (Busy()) return;
  // Put back now, since exits are ignored once the transition has set inTask.
  if (IsGame()) LabelHome();
  FromTo kind = curItem.sceneType == SceneType::Classes      ? FromTo::ClassesCategories
                : curItem.sceneType == SceneType::Categorise ? FromTo::CategoriesGames
                                                             : FromTo::GamesGame;
  // The transition runs on by itself: it hides the page this item is on.
  SceneTransitionManager* m = SceneTransitionManager::Instance.get();
  // itemId is the id of the page this item is on, which is the page to leave.
  m->TransitionBetweenScenes(curItem.itemId, curItem.activateSceneOfChoiceId, kind, Xy(transform()->position()), false,
                             &curItem)
      .Forget();
}

void ButtonClasses::Awake() { _spriteRenderer = OwnSprite(*this); }

// categoriesButton is active from the opening of a games page until the return from it, so this
// button works on the games level only.
bool ButtonClasses::CanAct() const {
  SceneTransitionManager* m = SceneTransitionManager::Instance.get();
  return m && !m->inTask && Shown(m->categoriesButton) && !_buttonInTask;
}

void ButtonClasses::OnMouseEnter() {
  if (CanAct()) SetAlpha(_spriteRenderer, 0.75f);
}

// Not guarded, so the hover dimming is undone even if a transition began in between.
void ButtonClasses::OnMouseExit() { SetAlpha(_spriteRenderer, 1); }

void ButtonClasses::OnMouseDown() {
  if (!CanAct()) return;
  _buttonInTask = true;
  StartRoutine([this]() -> engine::Task<void> {
    SceneTransitionManager* m = SceneTransitionManager::Instance.get();
    // For a return the categories page to show comes first and the games page to leave second.
    if (m)
      co_await m->TransitionBetweenScenes(m->sceneIdOfCategories, m->sceneIdOfGames, FromTo::GamesCategories,
                                          m->scenePositionOfGames, false, nullptr);
    _buttonInTask = false;
  });
}

void ButtonHome::Awake() { _spriteRenderer = OwnSprite(*this); }

bool ButtonHome::CanAct() const {
  SceneTransitionManager* m = SceneTransitionManager::Instance.get();
  return m && !m->inTask && Shown(m->classesButton) && !_buttonInTask;
}

void ButtonHome::OnMouseEnter() {
  if (CanAct()) SetAlpha(_spriteRenderer, 0.75f);
}

void ButtonHome::OnMouseExit() { SetAlpha(_spriteRenderer, 1); }

void ButtonHome::OnMouseDown() {
  if (!CanAct()) return;
  _buttonInTask = true;
  // From a games page this runs two fast steps, games to categories and categories to classes;
  // from a categories page it runs one at normal speed. inTask drops between the two steps, but
  // _buttonInTask holds until the end.
  StartRoutine([this]() -> engine::Task<void> {
    SceneTransitionManager* m = SceneTransitionManager::Instance.get();
    if (m && Shown(m->categoriesButton)) {
      _doubleTransition = true;
      co_await m->TransitionBetweenScenes(m->sceneIdOfCategories, m->sceneIdOfGames, FromTo::GamesCategories,
                                          m->scenePositionOfGames, true, nullptr);
    }
    // Fetched again because the manager may have been destroyed during the first step.
    m = SceneTransitionManager::Instance.get();
    if (m)
      co_await m->TransitionBetweenScenes(0, m->sceneIdOfCategories, FromTo::CategoriesClasses,
                                          m->scenePositionOfCategories, _doubleTransition, nullptr);
    _doubleTransition = false;
    _buttonInTask = false;
  });
}

void SelectionController::Reflect(engine::Reflector<SelectionController>& r) {
  r.Field("curItem", &SelectionController::curItem);
}

}  // namespace app::legacy_launchers
