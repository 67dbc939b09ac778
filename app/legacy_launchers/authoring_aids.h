#pragma once
// Authoring aids of the two legacy launchers: they only keep what a designer set while laying
// out a tree or a menu; the running app never reads them.
#include <map>
#include <string>
#include <vector>

#include "engine/content/serialize.h"
#include "engine/core/component.h"

namespace app::legacy_launchers {

class TreeCreator : public engine::Behaviour {
  KL_COMPONENT(TreeCreator, engine::Behaviour)

 public:
  engine::Vector2 gamesMargin{0, 0}, categoriesMargin{0, 0};
  int columnNumber = 0;
  engine::Vector2 gameStartPos{0, 0}, categoriesStartPos{0, 0};
  engine::Ref<engine::GameObject> games, categories;

  static void Reflect(engine::Reflector<TreeCreator>& r);
};

class GetAllGamesScene : public engine::Behaviour {
  KL_COMPONENT(GetAllGamesScene, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> gameHolder;
  std::vector<std::string> gameSceneName, gameScenePath, gameFolderName;
  std::vector<int> gameIndex;
  std::string pref;

  static void Reflect(engine::Reflector<GetAllGamesScene>& r);
};

class GetAllGameScene : public engine::Behaviour {
  KL_COMPONENT(GetAllGameScene, engine::Behaviour)

 public:
  std::vector<std::string> sceneNames;
  std::vector<std::string> latinChar, latinNames, cyrillicNames;

  static void Reflect(engine::Reflector<GetAllGameScene>& r);
};

}  // namespace app::legacy_launchers
