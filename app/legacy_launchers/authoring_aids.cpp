/*
 * Registers three data-only components and hands their fields to the reflector by name; no method
 * here acts on the values.
 */
#include "app/legacy_launchers/authoring_aids.h"

namespace app::legacy_launchers {

KL_REGISTER(TreeCreator)
KL_REGISTER(GetAllGamesScene)
KL_REGISTER(GetAllGameScene)

void TreeCreator::Reflect(engine::Reflector<TreeCreator>& r) {
  // The strings are given apart from the member pointers, so renaming a C++ member leaves the
  // reflected name as it was unless the string is changed too.
  r.Field("gamesMargin", &TreeCreator::gamesMargin)
      .Field("categoriesMargin", &TreeCreator::categoriesMargin)
      .Field("columnNumber", &TreeCreator::columnNumber)
      .Field("gameStartPos", &TreeCreator::gameStartPos)
      .Field("categoriesStartPos", &TreeCreator::categoriesStartPos)
      .Field("games", &TreeCreator::games)
      .Field("categories", &TreeCreator::categories);
}

void GetAllGamesScene::Reflect(engine::Reflector<GetAllGamesScene>& r) {
  // Names, paths, folders and indexes are separate vectors, and nothing here keeps their lengths
  // equal.
  r.Field("gameHolder", &GetAllGamesScene::gameHolder)
      .Field("gameSceneName", &GetAllGamesScene::gameSceneName)
      .Field("gameScenePath", &GetAllGamesScene::gameScenePath)
      .Field("gameFolderName", &GetAllGamesScene::gameFolderName)
      .Field("gameIndex", &GetAllGamesScene::gameIndex)
      .Field("pref", &GetAllGamesScene::pref);
}

void GetAllGameScene::Reflect(engine::Reflector<GetAllGameScene>& r) {
  // These four lists are likewise independent of one another.
  r.Field("sceneNames", &GetAllGameScene::sceneNames)
      .Field("latinChar", &GetAllGameScene::latinChar)
      .Field("latinNames", &GetAllGameScene::latinNames)
      .Field("cyrillicNames", &GetAllGameScene::cyrillicNames);
}

}  // namespace app::legacy_launchers
