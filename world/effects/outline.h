/*
 * Declares the outline component and the names of its types for reflection. Start sets the object
 * up, the mouse messages change it and OnDisable takes it out of the manager, so the settings have
 * to be in place before Start.
 */
#pragma once
// Asks the camera's outline manager to outline this object's sprite (and, by default, every
// sprite below it): always, while the pointer is over it, toggled by a click, or as set.
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/events/mouse_messages.h"
#include "engine/render/material.h"
#include "world/effects/outline_manager.h"

class Outline : public engine::Behaviour, public engine::IMouseMessages {
  KL_COMPONENT(Outline, engine::Behaviour)

 public:
  enum class OutlineType { Always = 0, MouseOver = 1, Click = 2, OFF = 3 };

  engine::Ref<OutlineManager> vOutlineManager;
  // The last choice passed to ShowHide_Outline, not proof that anything is drawn.
  bool CanShow = false;
  // While null, ShowHide_Outline leaves the manager alone.
  engine::Ref<Outline> MasterOutline;
  int color = 0;
  OutlineType vOutlineType = OutlineType::OFF;
  bool eraseRenderer = false;
  // Read when an OFF outline starts; the other types do not use it.
  bool ShowOutline = true;
  bool OutlineAllChild = true;
  int originalLayer = 0;
  engine::Ref<engine::Material> originalMaterial;

  void Initialise();
  void StartOutline();
  void ShowHide_Outline(bool choice);
  // Initialise makes the object its own master, so a master set before Start is replaced.
  void SetMasterOutline(Outline* outline) { MasterOutline = outline; }

  void Start() override { Initialise(); }
  void OnDisable() override;
  void OnMouseOver() override;
  void OnMouseExit() override;
  static void Reflect(engine::Reflector<Outline>& r);
};

// A new OutlineType value needs an entry here to have a name.
template <>
struct engine::EnumNames<Outline::OutlineType> {
  static const std::vector<std::pair<Outline::OutlineType, const char*>>* Get() {
    static const std::vector<std::pair<Outline::OutlineType, const char*>> n{{Outline::OutlineType::Always, "Always"},
                                                                             {Outline::OutlineType::MouseOver, "MouseOver"},
                                                                             {Outline::OutlineType::Click, "Click"},
                                                                             {Outline::OutlineType::OFF, "OFF"}};
    return &n;
  }
};
