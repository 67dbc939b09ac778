#pragma once
// Alpha, interactability and raycast blocking for a whole subtree, multiplied down the tree.
#include "engine/core/component.h"

namespace engine {

class GameObject;

class CanvasGroup : public Behaviour {
  KL_COMPONENT(CanvasGroup, Behaviour)

 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // The combined effect of the enabled groups on `g` and its ancestors.
  static float GroupAlpha(const GameObject* g);
  static bool GroupsAllowInteraction(const GameObject* g);
  static bool GroupsBlockRaycasts(const GameObject* g);

  static void Reflect(Reflector<CanvasGroup>& r);
};

}  // namespace engine
