/*
 * Builds one menu page from its authored data at start. For each item it makes a holder with a
 * label, a picture, a click box and a SelectionController, and places it on the grid. The page is
 * registered last, because the transition manager stores a copy and later changes would not reach
 * it.
 */
#include "app/legacy_launchers/throw_items_on_scene.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "app/legacy_launchers/scene_transition_manager.h"
#include "app/legacy_launchers/selection_controller.h"
#include "engine/content/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/colliders_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text_mesh_3d.h"

namespace app::legacy_launchers {

KL_REGISTER(ThrowItemsOnScene)

void ThrowItemsOnScene::Start() {
  SceneTransitionManager* manager = SceneTransitionManager::Instance.get();
  if (!manager) {
    engine::Log::Error("game-selection menu: a page starts with no transition manager");
    return;
  }
  SceneOfChoice& page = sceneOfChoice;
  std::string name;
  switch (page.sceneType) {
    case SceneType::Classes: name = "Classes"; break;
    // The count is read before this page registers, so the first category page is named
    // "Categories0".
    case SceneType::Categorise: name = "Categories" + std::to_string(manager->registeredCategories()); break;
    case SceneType::Games: name = "Games" + std::to_string(manager->registeredGames()); break;
    default: throw std::invalid_argument("sceneType");
  }
  engine::GameObject* root = engine::GameObject::Create(name);
  root->transform()->setPosition({0, 0, 0});
  page.parent = root;
  // Adds a label strip below the picture: a (2, 2) sprite with inputHeight 0.5 gives a cell of (2,
  // 2.5).
  page.itemSize = page.spriteSize + engine::Vector2(0, page.inputHeight);

  engine::Template* labelTemplate = page.textMeshProPrefab.get();
  for (size_t i = 0; i < page.items.size(); ++i) {
    Item& item = page.items[i];
    engine::GameObject* holder = engine::GameObject::Create(item.itemDescription.empty() ? "Item" : item.itemDescription);
    // Without a usable template the label starts as a bare object and gets its text component
    // below.
    engine::GameObject* label = labelTemplate && labelTemplate->root() ? engine::Instantiate(labelTemplate->root(), holder)
                                                                       : engine::GameObject::Create("Label");
    if (label->parent() != holder) label->SetParent(holder, false);
    engine::TextMesh3D* text = label->GetComponent<engine::TextMesh3D>();
    if (!text) text = label->AddComponent<engine::TextMesh3D>();
    text->text = item.itemDescription;

    engine::GameObject* picture = engine::GameObject::Create("Picture");
    picture->SetParent(holder, false);
    auto* sr = picture->AddComponent<engine::SpriteRenderer>();
    sr->sprite = item.sprite;
    sr->drawMode = engine::SpriteDrawMode::Sliced;
    if (engine::Sprite* s = item.sprite.get()) {
      engine::Vector2 own = s->size();
      // The smaller ratio keeps the proportions and fits the cell: a 4 x 2 sprite in 2 x 2 gets
      // min(0.5, 1) = 0.5 and becomes 2 x 1. A sprite with a zero side is not scaled.
      float m = own.x > 0 && own.y > 0 ? std::min(page.spriteSize.x / own.x, page.spriteSize.y / own.y) : 1;
      sr->setSize(own * m);
    }
    sr->color.a = kPictureAlpha;
    picture->transform()->setLocalPosition({0, 0, 0});
    // The middle of the label strip: with heights 2 and 0.5 the strip runs from -1 to -1.5, and
    // this gives -1.25.
    label->transform()->setLocalPosition({0, -page.itemSize.y / 2, 0});

    auto* box = holder->AddComponent<engine::BoxCollider2D>();
    box->setSize(page.itemSize);
    // Moved down by half the strip so that the box covers picture and label, from 1 to -1.5 with
    // the same heights.
    box->setOffset({0, -page.inputHeight / 2});
    item.parentGo = holder;
    // Filled before the item is assigned to the SelectionController, which reads these values on a
    // press.
    item.sceneType = page.sceneType;
    item.itemId = page.sceneId;
    holder->AddComponent<SelectionController>()->curItem = item;
    holder->SetParent(root, false);
    engine::Vector2 at = ItemPosition(page, static_cast<int>(i));
    holder->transform()->setPosition({at.x, at.y, 0});
  }
  manager->Register(page);
  // Under the menu's root the page is shown and hidden together with the menu.
  if (GamesLauncher* menu = gameObject()->GetComponentInParent<GamesLauncher>(true)) root->SetParent(menu->gameObject(), true);
}

void ThrowItemsOnScene::Reflect(engine::Reflector<ThrowItemsOnScene>& r) {
  r.Field("sceneOfChoice", &ThrowItemsOnScene::sceneOfChoice);
}

}  // namespace app::legacy_launchers
