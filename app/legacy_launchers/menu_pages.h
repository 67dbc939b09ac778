#pragma once
// The game-selection menu's authored data: pages of items (classes, categories, games), each
// item a picture with a label that opens the page with its `activateSceneOfChoiceId` or a game.
#include <string>
#include <vector>

#include "engine/content/assets.h"
#include "engine/content/serialize.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_enum.h"

namespace app::legacy_launchers {

enum class SceneType { Classes = 0, Categorise = 1, Games = 2 };
enum class FromTo { ClassesCategories = 0, CategoriesGames = 1, GamesGame = 2, GamesCategories = 3, CategoriesClasses = 4 };

}  // namespace app::legacy_launchers

namespace engine {
KL_UI_ENUM_NAMES(app::legacy_launchers::SceneType, {app::legacy_launchers::SceneType::Classes, "Classes"},
                 {app::legacy_launchers::SceneType::Categorise, "Categorise"},
                 {app::legacy_launchers::SceneType::Games, "Games"})
}  // namespace engine

namespace app::legacy_launchers {

struct Item {
  std::string gameScenePath;
  SceneType sceneType = SceneType::Classes;  // set when the page is built
  int itemId = 0;                            // set when the page is built
  int activateSceneOfChoiceId = 0;
  engine::Ref<engine::GameObject> parentGo;  // set when the page is built
  engine::Ref<engine::Sprite> sprite;
  std::string itemDescription;

  static void Reflect(engine::Reflector<Item>& r);
};

struct SceneOfChoice {
  int sceneId = 0;
  engine::Ref<engine::GameObject> parent;  // set when the page is built
  SceneType sceneType = SceneType::Classes;
  engine::Vector2 firstItemPos{0, 0};
  int numberOfItemsInline = 3;
  engine::Vector2 spriteSize{2, 2};
  float inputHeight = 0.5f;
  engine::Vector2 margin{0.5f, 0.5f};
  engine::Ref<engine::Template> textMeshProPrefab;
  std::vector<Item> items;
  engine::Vector2 itemSize{0, 0};  // set when the page is built

  static void Reflect(engine::Reflector<SceneOfChoice>& r);
};

// Where item `index` of a page goes: rows of |numberOfItemsInline| (0: one row).
engine::Vector2 ItemPosition(const SceneOfChoice& page, int index);

}  // namespace app::legacy_launchers
