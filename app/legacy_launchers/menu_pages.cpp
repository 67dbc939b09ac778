#include "app/legacy_launchers/menu_pages.h"

#include <cstdlib>

namespace app::legacy_launchers {

engine::Vector2 ItemPosition(const SceneOfChoice& page, int index) {
  const int perRow = std::abs(page.numberOfItemsInline);
  engine::Vector2 p = page.firstItemPos;
  for (int c = 1; c <= index; ++c) {
    if (perRow == 0 || c % perRow != 0) {
      p.x += page.margin.x + page.itemSize.x;
    } else {
      p.y -= page.margin.y + page.itemSize.y;
      p.x = page.firstItemPos.x;
    }
  }
  return p;
}

}  // namespace app::legacy_launchers
