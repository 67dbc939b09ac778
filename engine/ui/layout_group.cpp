/*
 * Places a group's active children inside its padding, in a row or a column, and works out the
 * size the group would like. Arrange and PreferredSize share LayoutChildren and ChildSize, so both
 * measure the same children in the same way. Arrange finds a position and size for each axis, and
 * SetChildAlongAxis turns them into anchors and offsets. A controlled child that is itself a group
 * is measured through LayoutUtility, which leads back to PreferredSize.
 */
#include "engine/ui/layout_group.h"

#include "engine/content/serialize.h"

#include <numeric>

#include "engine/core/game_object.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/ui_hooks.h"

namespace engine {

KL_REGISTER(HorizontalLayoutGroup)
KL_REGISTER(VerticalLayoutGroup)

void RectOffset::Reflect(Reflector<RectOffset>& r) {
  r.Field("left", &RectOffset::left).Field("right", &RectOffset::right).Field("top", &RectOffset::top).Field("bottom", &RectOffset::bottom);
}

void LayoutGroup::Reflect(Reflector<LayoutGroup>& r) {
  r.Field("padding", &LayoutGroup::padding).Field("childAlignment", &LayoutGroup::childAlignment);
}

void HorizontalOrVerticalLayoutGroup::Reflect(Reflector<HorizontalOrVerticalLayoutGroup>& r) {
  r.Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
      .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
      .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)
      .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
      .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight)
      .Field("reverseArrangement", &HorizontalOrVerticalLayoutGroup::reverseArrangement);
}

void LayoutGroup::OnEnable() { UiHooks::Ensure(); }

float LayoutGroup::PreferredSize(int axis) const { return float(axis == 0 ? padding.horizontal() : padding.vertical()); }

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  for (const auto& ch : gameObject()->children())
    if (ch->activeInHierarchy())
      if (auto* rt = dynamic_cast<RectTransform*>(ch->transform())) out.push_back(rt);
  return out;
}

float LayoutGroup::AlignmentFraction(int axis) const {
  int a = int(childAlignment);
  return axis == 0 ? float(a % 3) * 0.5f : float(a / 3) * 0.5f;
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size, bool setSize) {
  // Both anchors meet in one point, which makes sizeDelta the child's real size on this axis; the
  // lines below rely on that.
  child->anchorMin[axis] = child->anchorMax[axis] = axis == 0 ? 0.0f : 1.0f;
  if (setSize) child->sizeDelta[axis] = size;
  else size = child->sizeDelta[axis];
  Vector2 ap = child->anchoredPosition;
  // The offset runs to the pivot, and y points up, hence the minus signs. Down a column, pos 10,
  // size 40 and pivot 0.5 give -10 - 20 = -30.
  ap[axis] = axis == 0 ? pos + size * child->pivot.x : -pos - size * (1 - child->pivot.y);
  child->anchoredPosition = ap;
  child->hasChanged = true;
}

float HorizontalOrVerticalLayoutGroup::ChildSize(RectTransform* c, int axis) const {
  return Controls(axis) ? LayoutUtility::GetPreferredSize(c, axis) : c->rect().size()[axis];
}

// Sizes add up along the main axis, while across it the largest child decides. In a row, children
// of 30 and 50 with spacing 10 and padding 5 on both sides ask for 100.
float HorizontalOrVerticalLayoutGroup::PreferredSize(int axis) const {
  auto kids = LayoutChildren();
  float pad = LayoutGroup::PreferredSize(axis);
  float total = 0;
  for (auto* c : kids) {
    float s = ChildSize(c, axis);
    total = axis == MainAxis() ? total + s : std::max(total, s);
  }
  // The count test also keeps the unsigned size() - 1 from wrapping around when there are no
  // children.
  if (axis == MainAxis() && kids.size() > 1) total += spacing * float(kids.size() - 1);
  return pad + total;
}

void HorizontalOrVerticalLayoutGroup::Arrange() {
  RectTransform* self = rect();
  if (!self) return;
  auto kids = LayoutChildren();
  // Reverses the local list only; the order in the hierarchy stays.
  if (reverseArrangement) std::reverse(kids.begin(), kids.end());
  Vector2 size = self->rect().size();
  for (int axis = 0; axis < 2; ++axis) {
    float padStart = float(axis == 0 ? padding.left : padding.top);
    float inner = size[axis] - float(axis == 0 ? padding.horizontal() : padding.vertical());
    bool control = Controls(axis);
    if (axis == MainAxis()) {
      std::vector<float> sizes;
      for (auto* c : kids) sizes.push_back(ChildSize(c, axis));
      float total = std::accumulate(sizes.begin(), sizes.end(), 0.0f) +
                    (kids.size() > 1 ? spacing * float(kids.size() - 1) : 0.0f);
      float extra = inner - total;
      float pos = padStart;
      // Spare room is shared evenly: 300 for sizes 50 and 100 leaves 150, so each grows by 75.
      // Nothing is then left for the alignment to shift.
      if (control && Expands(axis) && extra > 0 && !kids.empty()) {
        for (float& s : sizes) s += extra / float(kids.size());
      } else {
        // A negative extra shifts the children too: 140 of content in 100, aligned to the middle,
        // starts 20 before the padding edge and sticks out equally on both sides.
        pos += extra * AlignmentFraction(axis);
      }
      for (size_t i = 0; i < kids.size(); ++i) {
        SetChildAlongAxis(kids[i], axis, pos, sizes[i], control);
        pos += sizes[i] + spacing;
      }
    } else {
      for (auto* c : kids) {
        // A child stretched to the inner size leaves inner - s at 0, so it starts at the padding
        // whatever the alignment.
        float s = control && Expands(axis) ? inner : ChildSize(c, axis);
        SetChildAlongAxis(c, axis, padStart + (inner - s) * AlignmentFraction(axis), s, control);
      }
    }
  }
}

}  // namespace engine
