/*
 * Lays the items of a menu page out on a grid and lists the authored fields of pages and items for
 * reflection; parent, parentGo and itemSize are not listed, as the page builder fills them.
 */
#include "app/legacy_launchers/menu_pages.h"

#include <cstdlib>

namespace app::legacy_launchers {

engine::Vector2 ItemPosition(const SceneOfChoice& page, int index) {
  // A negative count gives the same rows as a positive one.
  const int perRow = std::abs(page.numberOfItemsInline);
  engine::Vector2 p = page.firstItemPos;
  // Walks cell by cell from the first position, so itemSize must be filled before. With 3 per row,
  // a start of (0, 0) and a step of (2.5, 3), index 2 lands at (5, 0) and index 3 at (0, -3).
  for (int c = 1; c <= index; ++c) {
    // Zero is tested first, which also keeps the remainder from dividing by zero.
    if (perRow == 0 || c % perRow != 0) {
      p.x += page.margin.x + page.itemSize.x;
    } else {
      p.y -= page.margin.y + page.itemSize.y;
      p.x = page.firstItemPos.x;
    }
  }
  return p;
}

void Item::Reflect(engine::Reflector<Item>& r) {
  r.Field("gameScenePath", &Item::gameScenePath)
      .Field("sceneType", &Item::sceneType)
      .Field("itemId", &Item::itemId)
      .Field("activateSceneOfChoiceId", &Item::activateSceneOfChoiceId)
      .Field("sprite", &Item::sprite)
      .Field("itemDescription", &Item::itemDescription);
}

void SceneOfChoice::Reflect(engine::Reflector<SceneOfChoice>& r) {
  r.Field("sceneId", &SceneOfChoice::sceneId)
      .Field("sceneType", &SceneOfChoice::sceneType)
      .Field("firstItemPos", &SceneOfChoice::firstItemPos)
      .Field("numberOfItemsInline", &SceneOfChoice::numberOfItemsInline)
      .Field("spriteSize", &SceneOfChoice::spriteSize)
      .Field("inputHeight", &SceneOfChoice::inputHeight)
      .Field("margin", &SceneOfChoice::margin)
      .Field("textMeshProPrefab", &SceneOfChoice::textMeshProPrefab)
      .Field("items", &SceneOfChoice::items);
}

}  // namespace app::legacy_launchers
