/*
 * Declares the menu's shared state and the coroutines that change it. Both classes publish
 * themselves through a static Instance set in Awake, so items, buttons and the page builder reach
 * them without wired references. The ids and positions of the last opened pages are kept here
 * because the way back needs them after the pressed item's page is hidden. The page builder puts
 * page roots under GamesLauncher when it finds one, so switching that object switches those pages
 * too.
 */
#pragma once
// The game-selection menu: three levels of pages (classes, categories, games) with zoom
// transitions between them, a breadcrumb of three buttons, and the game load beside the menu.
#include <optional>
#include <string>
#include <vector>

#include "app/legacy_launchers/menu_pages.h"
#include "engine/async/task.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text_mesh_3d.h"

namespace app::legacy_launchers {

class SceneTransitionManager : public engine::Behaviour {
  KL_COMPONENT(SceneTransitionManager, engine::Behaviour)

 public:
  static inline engine::Ref<SceneTransitionManager> Instance;

  static constexpr float kDuration = 0.85f;
  // The two steps of a fast return take 2 x 0.425 = 0.85, as long as one normal step; the buttons
  // arrive slightly before the pages.
  static constexpr float kDoubleButtons = 0.375f;
  static constexpr float kDoublePages = 0.425f;

  // color1 marks the current level's button, color2 the level above it and color3 the one two
  // above: on a games page home has color3, classesButton color2 and categoriesButton color1.
  engine::Color color1{1, 0.78f, 0.2f, 1};
  engine::Color color2{0.55f, 0.8f, 1, 1};
  engine::Color color3{0.7f, 0.9f, 0.6f, 1};
  engine::Ref<engine::GameObject> classesButton;
  engine::Ref<engine::GameObject> categoriesButton;
  engine::Ref<engine::GameObject> buttonHome;
  engine::Ref<engine::TextMesh3D> _buttonText1, _buttonText2;
  engine::Vector2 scenePositionOfCategories{0, 0}, scenePositionOfGames{0, 0};
  int sceneIdOfCategories = 0, sceneIdOfGames = 0;
  std::vector<SceneOfChoice> categories, games;
  // Empty until the classes page registers; steps between it and a categories page end without
  // animation until then.
  std::optional<SceneOfChoice> classes;
  engine::Ref<engine::SpriteRenderer> _homeSr, _classSr, _categoriesSr;
  // True while a step or a game load runs; items and breadcrumb buttons test it before acting.
  bool inTask = false;

  void Awake() override;
  void OnDestroy() override;

  // item may be null: it only supplies the breadcrumb text and the game to load.
  engine::Task<void> TransitionBetweenScenes(int scene1Id, int scene2Id, FromTo fromTo, engine::Vector2 selectScenePos,
                                             bool doubleTransition, const Item* item);
  engine::Task<void> LoadNewSceneAnimation(SceneOfChoice opened, SceneOfChoice left, engine::Vector2 selectScenePos);
  engine::Task<void> LoadNewSceneReverseAnimation(SceneOfChoice left, SceneOfChoice back, engine::Vector2 selectScenePos,
                                                  bool doubleSpeed);
  void LoadGame(const std::string& gameName);
  void ToHome();

  // Registers a built page; the classes page stays shown, the others hide.
  void Register(const SceneOfChoice& page);
  int registeredCategories() const { return static_cast<int>(categories.size()); }
  int registeredGames() const { return static_cast<int>(games.size()); }
  bool loading() const { return loading_; }

  static void Reflect(engine::Reflector<SceneTransitionManager>& r);

 private:
  const SceneOfChoice* FirstPage(const std::vector<SceneOfChoice>& list, int id) const;
  void Recolour(const engine::Ref<engine::SpriteRenderer>& sr, engine::Color to, float duration);
  void MoveButton(const engine::Ref<engine::GameObject>& button, float x, float duration);
  engine::Task<void> RunLoad(std::string gameName);
  // Set by game loads alone, unlike inTask, and makes LoadGame ignore a second request.
  bool loading_ = false;
};

// The menu's root: shows or hides the whole menu.
class GamesLauncher : public engine::Behaviour {
  KL_COMPONENT(GamesLauncher, engine::Behaviour)

 public:
  static inline engine::Ref<GamesLauncher> Instance;
  void Awake() override { Instance = this; }
  void OnDestroy() override {
    if (Instance.get() == this) Instance = nullptr;
  }
  void Enable() { gameObject()->SetActive(true); }
  void Disable() { gameObject()->SetActive(false); }
  static void Reflect(engine::Reflector<GamesLauncher>& r);
};

}  // namespace app::legacy_launchers
