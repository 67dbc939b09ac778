/*
 * Moves the menu between its three page levels and starts the chosen game. Register stores built
 * pages; TransitionBetweenScenes looks up the pages of a step by id, starts the breadcrumb's
 * colour and move animations, and waits for the page zoom done by one of the two animation
 * methods. inTask is the shared busy flag: a step sets it, and items and breadcrumb buttons ignore
 * presses while it is set. For a game, RunLoad takes the flag over until the load ends. ToHome
 * resets pages and breadcrumb at once, without animation.
 */
#include "app/legacy_launchers/scene_transition_manager.h"

#include <stdexcept>

#include "core/animation_tasks/sequence/fade.h"
#include "core/animation_tasks/sequence/move.h"
#include "core/animation_tasks/sequence/scale.h"
#include "engine/async/awaitables.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/scene/scene_manager.h"

namespace app::legacy_launchers {

KL_REGISTER(SceneTransitionManager)
KL_REGISTER(GamesLauncher)

namespace {

using core::animation_tasks::sequence::Fade;
using core::animation_tasks::sequence::Mode;
using core::animation_tasks::sequence::Move;
using core::animation_tasks::sequence::Scale;
using core::animation_tasks::sequence::Scaling;
using core::animation_tasks::sequence::SmoothColoring;
using engine::AnimationCurve;

// Mind the argument order: the end time comes first, then the start and end values.
AnimationCurve Ease(float t1, float v0, float v1) { return AnimationCurve::EaseInOut(0, v0, t1, v1); }

// Null when the page's root is not built or has been destroyed.
engine::Transform* RootOf(const SceneOfChoice& page) {
  engine::GameObject* g = page.parent.get();
  return g ? g->transform() : nullptr;
}

void SetShown(const engine::Ref<engine::GameObject>& g, bool shown) {
  if (engine::GameObject* o = g.get()) o->SetActive(shown);
}

bool Shown(const engine::Ref<engine::GameObject>& g) {
  engine::GameObject* o = g.get();
  return o && o->activeSelf();
}

void SetText(const engine::Ref<engine::TextMesh3D>& t, const std::string& s) {
  if (engine::TextMesh3D* l = t.get()) l->text = s;
}

void SetSpriteAlpha(engine::Transform* root, float a) {
  if (!root) return;
  for (auto* s : root->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>()) s->color.a = a;
}

}  // namespace

void SceneTransitionManager::Awake() {
  auto spriteOf = [](const engine::Ref<engine::GameObject>& g) -> engine::SpriteRenderer* {
    engine::GameObject* o = g.get();
    return o ? o->GetComponent<engine::SpriteRenderer>() : nullptr;
  };
  // The label is looked for on the button's first child only.
  auto labelOf = [](const engine::Ref<engine::GameObject>& g) -> engine::TextMesh3D* {
    engine::GameObject* o = g.get();
    return o && o->childCount() > 0 ? o->GetChild(0)->GetComponent<engine::TextMesh3D>() : nullptr;
  };
  _homeSr = spriteOf(buttonHome);
  _classSr = spriteOf(classesButton);
  _categoriesSr = spriteOf(categoriesButton);
  _buttonText2 = labelOf(categoriesButton);
  _buttonText1 = labelOf(classesButton);
  SetShown(classesButton, false);
  SetShown(categoriesButton, false);
  if (engine::SpriteRenderer* home = _homeSr.get()) home->color = color1;
  // A page's Start builds nothing without a manager, so this has to be set before pages start.
  Instance = this;
}

void SceneTransitionManager::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

// Stores a copy, so the page's parent, itemSize and items must be filled before the call. Category
// and game pages pile up in their lists, while a second classes page replaces the first.
void SceneTransitionManager::Register(const SceneOfChoice& page) {
  switch (page.sceneType) {
    case SceneType::Games:
      games.push_back(page);
      SetShown(page.parent, false);
      break;
    case SceneType::Categorise:
      categories.push_back(page);
      SetShown(page.parent, false);
      break;
    case SceneType::Classes:
      classes = page;
      break;
    default:
      throw std::invalid_argument("sceneType");
  }
}

// Skips pages whose root is gone, and of several with the same id takes the one registered first.
// The pointer leads into the vector, so a later Register can invalidate it; the animation methods
// therefore take their pages by value.
const SceneOfChoice* SceneTransitionManager::FirstPage(const std::vector<SceneOfChoice>& list, int id) const {
  for (const SceneOfChoice& p : list)
    if (p.sceneId == id && p.parent) return &p;
  return nullptr;
}

// Starts from the colour the sprite has now, so a change that begins halfway through another does
// not jump back. The task is not awaited and runs beside the page zoom.
void SceneTransitionManager::Recolour(const engine::Ref<engine::SpriteRenderer>& sr, engine::Color to, float duration) {
  engine::SpriteRenderer* s = sr.get();
  if (!s) return;
  SmoothColoring(sr, s->color, to, Ease(duration, 0, 1)).RunTask().Forget();
}

// Only x is animated; the target y is the height the button has at the start.
void SceneTransitionManager::MoveButton(const engine::Ref<engine::GameObject>& button, float x, float duration) {
  engine::GameObject* b = button.get();
  if (!b) return;
  Move(b->transform(), {x, b->transform()->position().y}, false, Ease(duration, 0, 1)).RunTask().Forget();
}

// On the way in scene1Id is the page left and scene2Id the one opened; on the way back scene1Id is
// the page returned to and scene2Id the one left. In the page-to-page cases a page that is not
// found ends the step without animation, and inTask is cleared at the end.
engine::Task<void> SceneTransitionManager::TransitionBetweenScenes(int scene1Id, int scene2Id, FromTo fromTo,
                                                                   engine::Vector2 selectScenePos, bool doubleTransition,
                                                                   const Item* itemPtr) {
  // Copied before the first wait, because the pointer leads into a SelectionController that may be
  // destroyed while the animation runs.
  std::optional<Item> item;
  if (itemPtr) item = *itemPtr;
  engine::Ref<SceneTransitionManager> self(this);
  inTask = true;
  bool keepBusy = false;  // a game load owns the flag until its scene is in
  const float buttons = doubleTransition ? kDoubleButtons : kDuration;
  switch (fromTo) {
    case FromTo::ClassesCategories: {
      // Kept for the way back: the breadcrumb buttons pass these two values in again, so the page
      // shrinks towards the picture it grew from.
      scenePositionOfCategories = selectScenePos;
      sceneIdOfCategories = scene2Id;
      const SceneOfChoice* opened = FirstPage(categories, scene2Id);
      if (!opened || !classes) break;
      Recolour(_homeSr, color2, kDuration);
      Recolour(_classSr, color1, kDuration);
      SetShown(classesButton, true);
      MoveButton(classesButton, -5.5f, kDuration);
      co_await LoadNewSceneAnimation(*opened, *classes, selectScenePos);
      if (!self) co_return;
      // The label gets its text only after the zoom, which lasts as long as the button's slide.
      if (item) SetText(_buttonText1, item->itemDescription);
      break;
    }
    case FromTo::CategoriesGames: {
      scenePositionOfGames = selectScenePos;
      sceneIdOfGames = scene2Id;
      const SceneOfChoice* opened = FirstPage(games, scene2Id);
      const SceneOfChoice* left = FirstPage(categories, scene1Id);
      if (!opened || !left) break;
      Recolour(_homeSr, color3, kDuration);
      Recolour(_classSr, color2, kDuration);
      Recolour(_categoriesSr, color1, kDuration);
      SetShown(categoriesButton, true);
      MoveButton(categoriesButton, -3, kDuration);
      co_await LoadNewSceneAnimation(*opened, *left, selectScenePos);
      if (!self) co_return;
      if (item) SetText(_buttonText2, item->itemDescription);
      break;
    }
    case FromTo::GamesGame: {
      if (const SceneOfChoice* page = FirstPage(games, scene1Id))
        co_await Scale(RootOf(*page), true, true, Mode::Out).RunTask();
      if (!self) co_return;
      if (item) {
        LoadGame(item->gameScenePath);
        // RunLoad clears inTask itself when the load ends, so the flag must not be cleared below
        // while a load is under way.
        keepBusy = loading_;
      }
      break;
    }
    case FromTo::GamesCategories: {
      const SceneOfChoice* left = FirstPage(games, scene2Id);
      const SceneOfChoice* back = FirstPage(categories, scene1Id);
      if (!left || !back) break;
      // Emptied before the button slides out, the reverse of the order on the way in.
      SetText(_buttonText2, "");
      Recolour(_homeSr, color2, buttons);
      Recolour(_classSr, color1, buttons);
      MoveButton(categoriesButton, -8, buttons);
      co_await LoadNewSceneReverseAnimation(*left, *back, selectScenePos, doubleTransition);
      if (!self) co_return;
      // Hidden only after the slide. ButtonClasses tests whether this button is active, so from
      // here on it refuses presses.
      SetShown(categoriesButton, false);
      break;
    }
    case FromTo::CategoriesClasses: {
      const SceneOfChoice* left = FirstPage(categories, scene2Id);
      if (!left || !classes) break;
      Recolour(_homeSr, color1, buttons);
      SetText(_buttonText1, "");
      MoveButton(classesButton, -10, buttons);
      co_await LoadNewSceneReverseAnimation(*left, *classes, selectScenePos, doubleTransition);
      if (!self) co_return;
      SetShown(classesButton, false);
      break;
    }
    default:
      // Without this the throw would leave the menu busy, and every later press would be ignored.
      inTask = false;
      throw std::invalid_argument("fromTo");
  }
  if (!keepBusy) inTask = false;
}

// Zooms into a page: the left page grows and fades out while the opened one grows out of the
// pressed picture at p. The animations start together and share kDuration, so only the last one is
// awaited.
engine::Task<void> SceneTransitionManager::LoadNewSceneAnimation(SceneOfChoice opened, SceneOfChoice left,
                                                                 engine::Vector2 p) {
  engine::Ref<SceneTransitionManager> self(this);
  inTask = true;
  engine::Transform* l = RootOf(left);
  engine::Transform* n = RootOf(opened);
  if (!l || !n) co_return;
  const AnimationCurve grow = Ease(kDuration, 1, 7), ease = Ease(kDuration, 0, 1);
  Scaling(l, false, grow).RunTask().Forget();
  // A picture at p, in a root at the origin, sits at 7p once the root is seven times as large;
  // moving the root to -7p brings it to the centre. For p = (2, 1) the root goes to (-14, -7), and
  // 14 - 14 = 0, 7 - 7 = 0.
  Move(l, {-7 * p.x, -7 * p.y}, false, ease).RunTask().Forget();
  Fade(l, Mode::Out, ease).RunTask().Forget();
  n->gameObject()->SetActive(true);
  // Read before the page is put at p, since this is the place it has to end at.
  const engine::Vector3 home = n->position();
  n->setPosition({p.x, p.y, 0});
  Move(n, {home.x, home.y}, false, ease).RunTask().Forget();
  // The growth curve ends at 7, so a page of scale 1 starts at 1/7 to come back to 1. A page at
  // 0.9 or below is taken as already shrunk and is not divided again.
  if (n->localScale().x > 0.9f) n->setLocalScale(n->localScale() / 7.0f);
  co_await Scaling(n, false, grow).RunTask();
  if (!self) co_return;
  // Looked up again instead of using l, because the root may have been destroyed during the wait.
  if (engine::Transform* still = RootOf(left)) still->gameObject()->SetActive(false);
  inTask = false;
}

// Zooms out of a page: the page returned to shrinks by the seven it had grown, moves back to the
// origin and fades in, while the left page shrinks towards p, the picture it was opened from.
// doubleSpeed halves the time from 0.85 to 0.425.
engine::Task<void> SceneTransitionManager::LoadNewSceneReverseAnimation(SceneOfChoice left, SceneOfChoice back,
                                                                        engine::Vector2 p, bool doubleSpeed) {
  engine::Ref<SceneTransitionManager> self(this);
  const float t = doubleSpeed ? kDoublePages : kDuration;
  inTask = true;
  engine::Transform* l = RootOf(left);
  engine::Transform* b = RootOf(back);
  if (!l || !b) co_return;
  b->gameObject()->SetActive(true);
  Scaling(b, false, Ease(t, 1, 1.0f / 7)).RunTask().Forget();
  Move(b, {0, 0}, false, Ease(t, 0, 1)).RunTask().Forget();
  // Ends at 0.75, the alpha SelectionController gives a picture when the pointer leaves it.
  Fade(b, Mode::In, Ease(t, 0, 0.75f)).RunTask().Forget();
  Move(l, {p.x, p.y}, true, Ease(t, 0, 1)).RunTask().Forget();
  co_await Scale(l, true, true, Mode::Out, Ease(t, 0, 1)).RunTask();
  if (!self) co_return;
  if (engine::Transform* still = RootOf(left)) still->gameObject()->SetActive(false);
  inTask = false;
}

void SceneTransitionManager::LoadGame(const std::string& gameName) {
  if (loading_) return;  // one load at a time: a second tap must not load the game twice
  RunLoad(gameName).Forget();
}

// Takes the name by value: it is still needed after the waits, when the caller's string may be
// gone.
engine::Task<void> SceneTransitionManager::RunLoad(std::string gameName) {
  engine::Ref<SceneTransitionManager> self(this);
  loading_ = true;
  inTask = true;
  engine::AsyncOperationPtr op = engine::SceneManager::LoadSceneAsync(gameName, engine::LoadSceneMode::Additive);
  const engine::AsyncOperation* raw = op.get();
  // isDone is tested too, for an operation that ends without reaching 0.9.
  co_await engine::WaitUntil([raw] { return raw->progress >= 0.9f || raw->isDone; });
  if (!self) co_return;
  // The menu is hidden before the load has fully ended, and stays visible if the load has already
  // failed.
  if (!op->failed)
    if (GamesLauncher* root = GamesLauncher::Instance.get()) root->Disable();
  co_await engine::Await(op);
  if (op->failed) engine::Log::Errorf("game-selection menu: the game '{}' could not be loaded", gameName);
  // The scene this load placed, whatever else is loaded beside it.
  if (engine::Scene* loaded = op->scene.get()) engine::SceneManager::SetActiveScene(loaded);
  // Tested only after the active scene is set, so that this happens even if the manager was
  // destroyed during the second wait; just the two flags below need the manager.
  if (!self) co_return;
  loading_ = false;
  inTask = false;
}

// Returns to the classes level in one go, using the ids of the last opened pages to find what to
// reset. It leaves inTask and loading_ alone and does not enable the menu's root.
void SceneTransitionManager::ToHome() {
  const SceneOfChoice* gamesPage = FirstPage(games, sceneIdOfGames);
  const SceneOfChoice* categoriesPage = FirstPage(categories, sceneIdOfCategories);
  SetText(_buttonText1, "");
  SetText(_buttonText2, "");
  if (engine::GameObject* b = categoriesButton.get()) {
    engine::Vector3 p = b->transform()->position();
    b->transform()->setPosition({-8, p.y, 0});
  }
  if (categoriesPage)
    if (engine::Transform* c = RootOf(*categoriesPage)) {
      // Undoes the sevenfold zoom: 7 / 7 = 1. This expects a page that was zoomed into, since one
      // at scale 1 would end at 1/7.
      c->setLocalScale(c->localScale() / 7.0f);
      c->setPosition({0, 0, 0});
      SetSpriteAlpha(c, 0.75f);
    }
  if (gamesPage) SetShown(gamesPage->parent, false);
  SetShown(categoriesButton, false);
  if (engine::SpriteRenderer* c = _classSr.get()) c->color = color1;
  if (engine::SpriteRenderer* h = _homeSr.get()) h->color = color1;
  if (engine::GameObject* b = classesButton.get()) {
    engine::Vector3 p = b->transform()->position();
    b->transform()->setPosition({-10, p.y, 0});
    b->SetActive(false);
  }
  if (classes)
    if (engine::Transform* c = RootOf(*classes)) {
      c->gameObject()->SetActive(true);
      c->setLocalScale(c->localScale() / 7.0f);
      c->setPosition({0, 0, 0});
      SetSpriteAlpha(c, 0.75f);
    }
  if (categoriesPage) SetShown(categoriesPage->parent, false);
}

void SceneTransitionManager::Reflect(engine::Reflector<SceneTransitionManager>& r) {
  r.Field("color1", &SceneTransitionManager::color1)
      .Field("color2", &SceneTransitionManager::color2)
      .Field("color3", &SceneTransitionManager::color3)
      .Field("classesButton", &SceneTransitionManager::classesButton)
      .Field("categoriesButton", &SceneTransitionManager::categoriesButton)
      .Field("buttonHome", &SceneTransitionManager::buttonHome)
      .Method("ToHome", &SceneTransitionManager::ToHome)
      .Method("LoadGame", &SceneTransitionManager::LoadGame);
}

void GamesLauncher::Reflect(engine::Reflector<GamesLauncher>& r) {
  r.Method("Enable", &GamesLauncher::Enable).Method("Disable", &GamesLauncher::Disable);
}

}  // namespace app::legacy_launchers
