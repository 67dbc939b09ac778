#pragma once
// Base of the controls: interactable flag (separate from the component's enabled flag), pointer
// state and the colour tint it puts on the target graphic.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/graphic.h"

namespace engine {

struct ColorBlock {
  Color normalColor = Color::white();
  Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
  Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
  Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
  float colorMultiplier = 1;
  static void Reflect(Reflector<ColorBlock>& r);
};

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

class Selectable : public Behaviour {
  KL_COMPONENT(Selectable, Behaviour)

 public:
  Ref<Graphic> targetGraphic;
  ColorBlock colors;

  bool interactable() const { return interactable_; }
  void setInteractable(bool v);
  // Interactable here and in every canvas group above.
  bool IsInteractable() const;
  SelectionState currentState() const;

  // Pointer input, called by the event system.
  virtual void OnPointerEnter();
  virtual void OnPointerExit();
  virtual void OnPointerDown();
  virtual void OnPointerUp();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;  // canvas groups can change interactability at any time

  void ApplyTint();

  static void Reflect(Reflector<Selectable>& r);

 private:
  bool interactable_ = true;
  bool hovered_ = false;
  bool pressed_ = false;
};

}  // namespace engine
