#pragma once
// Turns the sampled pointer and typed text into events, once per frame in the PreUpdate phase
// (after input sampling and the fixed steps, before any Update). Per frame, in this order:
// hover exit/enter (then OnMouseOver), release of an earlier press, the new press (a press and
// release inside one frame: press first), drag of a held press, scroll, typed text into the
// selected input field.
//
// The pointer is mouse button 0 (or the primary touch when no mouse button is held). Hits: UI
// graphics, then 2D colliders, then 3D colliders (see PointerRaycast). UI events go to the
// first object up the hierarchy from the hit graphic that handles them (handler interfaces,
// or the built-in controls); collider messages go to the hit object's IMouseMessages
// components. A press, drag and release stay with the pressed target wherever the pointer is,
// but stop at once when it is destroyed, deactivated or disabled (collider or component) or a
// control turns non-interactable. Only screen-space overlay canvases are mapped for sliders.
#include <map>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/events/pointer_record.h"

namespace engine {

class EventSystem {
 public:
  static EventSystem* current();

  // Set by a press: an interactable control under the pointer, or none.
  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  void SetSelectedGameObject(GameObject* g);
  // Whether a UI graphic that takes raycasts is under the pointer now.
  bool IsPointerOverGameObject() const;
  // Per pointer, as last processed: the mouse is PointerRecord::kMouseId, a finger its finger id.
  bool IsPointerOverGameObject(int pointerId) const;
  std::optional<PointerRecord> FindPointerRecord(int pointerId) const;

  float dragThreshold = 10;        // pixels a press moves before a UI drag begins
  double multiClickSeconds = 0.3;  // clicks closer than this count up clickCount

  // The PreUpdate hook's work, and the reset run with the engine's.
  void Process();
  void Reset();

 private:
  EventSystem() = default;
  Ref<GameObject> selected_;
  std::map<int, PointerRecord> pointers_;
};

}  // namespace engine
