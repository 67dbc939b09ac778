#pragma once
// Layout groups place their active children in the LateUpdate phase (or on ForceRebuild).
// Children are anchored at the group's top-left corner, so authored offsets read the same.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_enum.h"

namespace engine {

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
  static void Reflect(Reflector<RectOffset>& r);
};

class LayoutGroup : public Behaviour {
  KL_COMPONENT(LayoutGroup, Behaviour)

 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  virtual float PreferredSize(int axis) const;
  virtual void Arrange() {}

  void OnEnable() override;

  static void Reflect(Reflector<LayoutGroup>& r);

 protected:
  RectTransform* rect() const { return dynamic_cast<RectTransform*>(transform()); }
  std::vector<RectTransform*> LayoutChildren() const;
  // 0 start, 0.5 middle, 1 end along an axis (vertical counts from the top).
  float AlignmentFraction(int axis) const;
  // Position measured from the group's top-left corner, inward; size set when `setSize`.
  static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size, bool setSize);
};

// Shared by the horizontal and vertical groups; axis 0 lays out in a row, 1 in a column.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  KL_COMPONENT(HorizontalOrVerticalLayoutGroup, LayoutGroup)

 public:
  float spacing = 0;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  bool reverseArrangement = false;

  float PreferredSize(int axis) const override;
  void Arrange() override;

  static void Reflect(Reflector<HorizontalOrVerticalLayoutGroup>& r);

 protected:
  virtual int MainAxis() const { return 0; }

 private:
  float ChildSize(RectTransform* c, int axis) const;
  bool Controls(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
  bool Expands(int axis) const { return axis == 0 ? childForceExpandWidth : childForceExpandHeight; }
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  KL_COMPONENT(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup)

 protected:
  int MainAxis() const override { return 0; }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  KL_COMPONENT(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup)

 protected:
  int MainAxis() const override { return 1; }
};

}  // namespace engine
