#pragma once
// The sliding side menu: its animation controller slides it by the bool "IsOpen"; open and
// close each toggle, so a second press undoes the first.
#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace core::shell {

class SideScreen : public engine::Behaviour {
  KL_COMPONENT(SideScreen, engine::Behaviour)

 public:
  static int IsOpen();
  // The side screen most recently created.
  static inline engine::Ref<SideScreen> Instance;

  engine::Ref<engine::GameObject> background;
  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::Animator> animator;

  void Awake() override;
  void OpenSideScreen();
  void CloseSideScreen();
  void offscreen();
  bool isOpen() const;

  static void Reflect(engine::Reflector<SideScreen>& r);

 private:
  void Set(bool open);
  // Mirrors the controller's "IsOpen", so a controller without it still toggles.
  bool open_ = false;
};

}  // namespace core::shell
