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

  static void Reflect(engine::Reflector<TreeCreator>& r) {
    r.Field("gamesMargin", &TreeCreator::gamesMargin)
        .Field("categoriesMargin", &TreeCreator::categoriesMargin)
        .Field("columnNumber", &TreeCreator::columnNumber)
        .Field("gameStartPos", &TreeCreator::gameStartPos)
        .Field("categoriesStartPos", &TreeCreator::categoriesStartPos)
        .Field("games", &TreeCreator::games)
        .Field("categories", &TreeCreator::categories);
  }
};

class GetAllGamesScene : public engine::Behaviour {
  KL_COMPONENT(GetAllGamesScene, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> gameHolder;
  std::vector<std::string> gameSceneName, gameScenePath, gameFolderName;
  std::vector<int> gameIndex;
  std::string pref;

  static void Reflect(engine::Reflector<GetAllGamesScene>& r) {
    r.Field("gameHolder", &GetAllGamesScene::gameHolder)
        .Field("gameSceneName", &GetAllGamesScene::gameSceneName)
        .Field("gameScenePath", &GetAllGamesScene::gameScenePath)
        .Field("gameFolderName", &GetAllGamesScene::gameFolderName)
        .Field("gameIndex", &GetAllGamesScene::gameIndex)
        .Field("pref", &GetAllGamesScene::pref);
  }
};

class GetAllGameScene : public engine::Behaviour {
  KL_COMPONENT(GetAllGameScene, engine::Behaviour)

 public:
  std::vector<std::string> sceneNames;
  std::vector<std::string> latinChar, latinNames, cyrillicNames;

  static void Reflect(engine::Reflector<GetAllGameScene>& r) {
    r.Field("sceneNames", &GetAllGameScene::sceneNames)
        .Field("latinChar", &GetAllGameScene::latinChar)
        .Field("latinNames", &GetAllGameScene::latinNames)
        .Field("cyrillicNames", &GetAllGameScene::cyrillicNames);
  }
};

}  // namespace app::legacy_launchers
