/*
 * Works out the draw order in two steps. Visible renderers first become items in a tree whose
 * inner nodes are sorting groups; the tree is then sorted level by level and flattened. Members of
 * a group are compared only with each other, so nothing from outside is drawn between them. The
 * items last for one call, and just the renderer pointers are returned.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <map>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sorting_layers.h"

namespace engine {
namespace {

// Either a leaf with a renderer or a group with members. Items are held by unique_ptr so that
// their addresses stay valid while the vectors grow.
struct Item {
  int layer = 0;
  int order = 0;
  float depth = 0;  // larger is farther
  size_t index = 0;  // hierarchy order
  Renderer* renderer = nullptr;  // null for a group; handle-guard: within one frame's draw
  std::vector<std::unique_ptr<Item>> members;
};

// A point 3 units to the side and 4 ahead has depth 4 for an orthographic camera and 5 for a
// perspective one.
float DepthOf(const Transform* t, const Camera* cam) {
  Vector3 p = t->position();
  if (!cam) return p.z;
  const Transform* ct = cam->transform();
  if (cam->orthographic) return glm::dot(p - ct->position(), ct->forward());
  return glm::length(p - ct->position());
}

// Starts at the object itself, so a renderer beside a SortingGroup belongs to that group. Disabled
// groups are passed over and the search goes on upwards.
const SortingGroup* GroupAbove(const GameObject* g) {
  for (const GameObject* p = g; p; p = p->parent())
    if (auto* sg = p->GetComponent<SortingGroup>(); sg && sg->enabled()) return sg;
  return nullptr;
}

// Starts at the parent; from its own object the group would find itself and groupItem would
// recurse without end.
const SortingGroup* GroupAboveGroup(const SortingGroup* sg) {
  const GameObject* p = sg->gameObject()->parent();
  return p ? GroupAbove(p) : nullptr;
}

void SortAndFlatten(std::vector<std::unique_ptr<Item>>& items, std::vector<Renderer*>& out) {
  std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
    if (a->layer != b->layer) return a->layer < b->layer;
    if (a->order != b->order) return a->order < b->order;
    // Reversed on purpose: the farther item goes first and nearer ones are drawn over it.
    if (a->depth != b->depth) return a->depth > b->depth;
    return a->index < b->index;
  });
  for (auto& it : items) {
    if (it->renderer)
      out.push_back(it->renderer);
    else
      SortAndFlatten(it->members, out);
  }
}

}  // namespace

std::vector<Renderer*> BuildDrawList(const Camera* camera) {
  // May still be null afterwards; then no culling mask applies and depth is world z.
  if (!camera) camera = Camera::main();
  std::vector<std::unique_ptr<Item>> roots;
  std::map<const SortingGroup*, Item*> groups;
  size_t index = 0;

  // A group's item, created on first use and hung under its own enclosing group.
  auto groupItem = [&](auto& self, const SortingGroup* sg) -> Item* {
    if (auto it = groups.find(sg); it != groups.end()) return it->second;
    auto item = std::make_unique<Item>();
    item->layer = SortingLayers::ValueOf(sg->sortingLayerName);
    item->order = sg->sortingOrder;
    item->depth = DepthOf(sg->transform(), camera);
    // Taken before the index of the renderer that caused the group's creation, so on a tie the
    // group stands where its first drawn member was met.
    item->index = index++;
    // Kept because the unique_ptr is moved into its parent's list below.
    Item* raw = item.get();
    const SortingGroup* outer = GroupAboveGroup(sg);
    (outer ? self(self, outer)->members : roots).push_back(std::move(item));
    groups[sg] = raw;
    return raw;
  };

  for (Renderer* r : GameObject::FindObjectsOfType<Renderer>()) {
    if (!r->enabled() || !r->HasContent()) continue;
    // One mask bit per layer: layer 5 needs bit 32. The & 31 keeps the shift within the int's
    // width.
    if (camera && !(camera->cullingMask & (1 << (r->gameObject()->layer() & 31)))) continue;
    auto item = std::make_unique<Item>();
    item->layer = SortingLayers::ValueOf(r->sortingLayerName);
    item->order = r->sortingOrder;
    item->depth = DepthOf(r->transform(), camera);
    item->renderer = r;
    const SortingGroup* sg = GroupAbove(r->gameObject());
    Item* parent = sg ? groupItem(groupItem, sg) : nullptr;
    item->index = index++;
    (parent ? parent->members : roots).push_back(std::move(item));
  }
  std::vector<Renderer*> out;
  SortAndFlatten(roots, out);
  return out;
}

}  // namespace engine
