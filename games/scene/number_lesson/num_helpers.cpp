/*
 * Builds run-time objects for the lesson and writes its shared caption. The creators attach a
 * detached object to its parent and leave ownership with the object tree, returning a plain
 * pointer for further setup. The caption is reached through the lesson's Instance, so callers pass
 * no controller.
 */
#include "games/scene/number_lesson/num_helpers.h"

#include "core/localization/localized_string.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "games/scene/number_lesson/num_wmg_game_controller.h"

namespace games::scene::number_lesson {

engine::Vector3 PositionAt(const std::vector<frameworks::utility::Position2D>& list, size_t i, const char* what) {
  // A short list costs an object its place but not its existence: index 2 in a list of 2 entries
  // logs an error and yields the origin.
  if (i < list.size()) return ToVector(list[i]);
  engine::Log::Error(std::string("Number lesson: no position ") + std::to_string(i) + " in " + what + "; the origin is used");
  return engine::Vector3(0, 0, 0);
}

engine::GameObject* MakeSprite(const std::string& name, engine::GameObject* parent, const engine::Ref<engine::Sprite>& sprite,
                               const char* layer, engine::Vector3 localPosition, int order) {
  engine::GameObject* g = engine::GameObject::Attach(engine::GameObject::CreateDetached(name), parent);
  // Set after attaching, so the offset counts from the parent.
  g->transform()->setLocalPosition(localPosition);
  auto* sr = g->AddComponent<engine::SpriteRenderer>();
  sr->sprite = sprite;
  sr->sortingLayerName = layer;
  sr->sortingOrder = order;
  return g;
}

engine::GameObject* MakeGroup(const std::string& name, engine::GameObject* parent) {
  return engine::GameObject::Attach(engine::GameObject::CreateDetached(name), parent);
}

void SetCaption(const core::localization::LocalizedString& text, std::optional<engine::Vector3> localPosition) {
  NumWMGGameController* game = NumWMGGameController::Instance.get();
  engine::TextMesh3D* caption = game ? game->TextObject() : nullptr;
  // Without a lesson or a caption the call does nothing.
  if (!caption) return;
  caption->text = core::localization::LocalizedStringExtensions::GetCurrentLocaleValue(text);
  // Leaving the position out keeps the caption where the previous scene put it.
  if (localPosition) caption->transform()->setLocalPosition(*localPosition);
}

}  // namespace games::scene::number_lesson
