/*
 * Edits the hierarchy directly for three authoring components. The block aligner takes a snapshot
 * of its children, gives them grid positions and then renumbers them as siblings; both passes rely
 * on the same column-by-column numbering. The adder clones its template under its own object. The
 * delimiter measures the dividers first and writes their names in a second pass, because the
 * padding depends on the longest one.
 */
#include "frameworks/utility/authoring_tools.h"

#include <algorithm>
#include <cmath>

#include "engine/content/instantiate.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/text/utf8.h"

namespace frameworks::utility {

KL_REGISTER(BlocksAligner)
KL_REGISTER(ChildObjectAdder)
KL_REGISTER(HierarchyDelimiter)

std::vector<std::pair<int, int>> BlocksAligner::BuildSiblingOrder(int size) {
  // For size 2 the sorted pairs are (0,1), (1,3), (2,0), (3,2): child 1, the bottom of the left
  // column, becomes the first sibling.
  std::vector<std::pair<int, int>> pairs;
  for (int r = 0; r < size; ++r)
    for (int c = 0; c < size; ++c) pairs.emplace_back((size - 1 - r) * size + c, r + c * size);
  std::sort(pairs.begin(), pairs.end());
  return pairs;
}

void BlocksAligner::AlignBlocks() {
  engine::GameObject* self = gameObject();
  // The root is cut to a whole number: ten children give a side of 3, and the tenth keeps its
  // position.
  const int side = static_cast<int>(std::sqrt(static_cast<double>(self->childCount())));
  if (side < 2) return;
  std::vector<engine::GameObject*> children;
  for (size_t i = 0; i < self->childCount(); ++i) children.push_back(self->GetChild(i));
  // Column by column from the left, each from the top; the same centring for odd sides, so
  // every child of the square gets a cell.
  const float centre = static_cast<float>(side) / 2.0f - 0.5f;
  // k must advance in step with the source index r + c * size used by BuildSiblingOrder.
  int k = 0;
  for (int c = 0; c < side; ++c)
    for (int r = 0; r < side; ++r, ++k)
      children[k]->transform()->setLocalPosition(
          engine::Vector3{(static_cast<float>(c) - centre) * Pitch, (centre - static_cast<float>(r)) * Pitch, 0});
  const auto pairs = BuildSiblingOrder(side);
  // Destinations rise from 0, so a later move leaves the siblings already placed where they are.
  // Sources index the snapshot, which the reordering does not disturb.
  for (size_t p = 0; p < pairs.size(); ++p) children[pairs[p].second]->SetSiblingIndex(static_cast<int>(p));
}

void ChildObjectAdder::AddObjects() {
  if (!objectToAdd) {
    engine::Log::Error("ChildObjectAdder: no template to add");
    return;
  }
  engine::Instantiate(objectToAdd->gameObject(), gameObject(), true);
}

void HierarchyDelimiter::OnValidate() {
  engine::GameObject* parent = gameObject()->parent();
  std::vector<HierarchyDelimiter*> all;
  if (parent)
    all = parent->GetComponentsInChildren<HierarchyDelimiter>(true);
  else
    all.push_back(this);
  // Widths in characters: a Cyrillic group name is as wide as a Latin one of the same length.
  size_t width = 0;
  for (auto* d : all) width = std::max(width, engine::text::DecodeUtf8(d->groupName).size());
  // Leaves eight dashes on both sides of the longest name. With a longest name of 5 the width is
  // 21, and a name of 3 gets 8 dashes before it and 10 after.
  width += 16;
  for (auto* d : all) {
    std::string n = std::string(DashCount, '-') + d->groupName;
    const size_t chars = DashCount + engine::text::DecodeUtf8(d->groupName).size();
    if (chars < width) n.append(width - chars, '-');
    d->gameObject()->setName(n);
  }
}

void BlocksAligner::Reflect(engine::Reflector<BlocksAligner>& r) {
  r.Method("AlignBlocks", &BlocksAligner::AlignBlocks);
}

void ChildObjectAdder::Reflect(engine::Reflector<ChildObjectAdder>& r) {
  r.Field("objectToAdd", &ChildObjectAdder::objectToAdd).Method("AddObjects", &ChildObjectAdder::AddObjects);
}

void HierarchyDelimiter::Reflect(engine::Reflector<HierarchyDelimiter>& r) {
  r.Field("groupName", &HierarchyDelimiter::groupName).Method("OnValidate", &HierarchyDelimiter::OnValidate);
}

}  // namespace frameworks::utility
