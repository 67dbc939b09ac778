#pragma once
// One item of a game-selection page: hovering lifts its picture (and nudges a game's label),
// pressing runs the transition its level leads to.
#include "app/legacy_launchers/menu_pages.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/events/mouse_messages.h"
#include "engine/render/sprite_renderer.h"

namespace app::legacy_launchers {

class SelectionController : public engine::Behaviour, public engine::IMouseMessages {
  KL_COMPONENT(SelectionController, engine::Behaviour)

 public:
  Item curItem;

  void Start() override;
  void OnDisable() override;
  void OnMouseEnter() override;
  void OnMouseExit() override;
  void OnMouseDown() override;

  static void Reflect(engine::Reflector<SelectionController>& r);

 private:
  bool IsGame() const { return curItem.sceneType == SceneType::Games; }
  void LabelHome();
  engine::Ref<engine::SpriteRenderer> _spriteRenderer;
  engine::Ref<engine::GameObject> _child;
  engine::Vector3 _childStartPos{0, 0, 0};
};

// The breadcrumb's class button: back from a games page to its categories page.
class ButtonClasses : public engine::Behaviour, public engine::IMouseMessages {
  KL_COMPONENT(ButtonClasses, engine::Behaviour)

 public:
  void Awake() override;
  void OnMouseEnter() override;
  void OnMouseExit() override;
  void OnMouseDown() override;
  static void Reflect(engine::Reflector<ButtonClasses>&) {}

 private:
  bool CanAct() const;
  bool _buttonInTask = false;
  engine::Ref<engine::SpriteRenderer> _spriteRenderer;
};

// The breadcrumb's home button: back to the classes page, through the categories page when a
// games page is open (both steps fast).
class ButtonHome : public engine::Behaviour, public engine::IMouseMessages {
  KL_COMPONENT(ButtonHome, engine::Behaviour)

 public:
  void Awake() override;
  void OnMouseEnter() override;
  void OnMouseExit() override;
  void OnMouseDown() override;
  static void Reflect(engine::Reflector<ButtonHome>&) {}

 private:
  bool CanAct() const;
  bool _buttonInTask = false;
  bool _doubleTransition = false;
  engine::Ref<engine::SpriteRenderer> _spriteRenderer;
};

}  // namespace app::legacy_launchers
