#pragma once
// Runs fitters and layout groups over a subtree, parents before children.
namespace engine {

class RectTransform;

class LayoutRebuilder {
 public:
  static void ForceRebuild(RectTransform* root);
};

}  // namespace engine
