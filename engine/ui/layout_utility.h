#pragma once
// Preferred sizes that layout groups and fitters read: layout groups, then text, then images.
namespace engine {

class RectTransform;

class LayoutUtility {
 public:
  static float GetPreferredSize(const RectTransform* rt, int axis);
  static float GetPreferredWidth(const RectTransform* rt) { return GetPreferredSize(rt, 0); }
  static float GetPreferredHeight(const RectTransform* rt) { return GetPreferredSize(rt, 1); }
};

}  // namespace engine
