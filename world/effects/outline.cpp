/*
 * Turns an outline's type and the pointer's messages into AddOutline and RemoveOutline calls on
 * the main camera's OutlineManager. Initialise finds or adds that manager if none is set, then
 * runs StartOutline for this object or for each sprite found below it; the pointer handlers go
 * through ShowHide_Outline, which picks the outlines that change and records the choice.
 */
#include "world/effects/outline.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/colliders_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

KL_REGISTER(Outline)

void Outline::Reflect(engine::Reflector<Outline>& r) {
  r.Field("vOutlineManager", &Outline::vOutlineManager)
      .Field("color", &Outline::color)
      .Field("vOutlineType", &Outline::vOutlineType)
      .Field("eraseRenderer", &Outline::eraseRenderer)
      .Field("ShowOutline", &Outline::ShowOutline)
      .Field("OutlineAllChild", &Outline::OutlineAllChild)
      .Method("ShowHide_Outline", &Outline::ShowHide_Outline);
}

void Outline::Initialise() {
  if (!vOutlineManager) {
    if (engine::Camera* main = engine::Camera::main()) {
      OutlineManager* m = main->GetComponent<OutlineManager>();
      vOutlineManager = m ? m : main->gameObject()->AddComponent<OutlineManager>();
    }
    if (!vOutlineManager) engine::Log::Error("Add a Camera to the game");
  }
  // Needed before StartOutline, as ShowHide_Outline reaches the manager only when a master is set.
  MasterOutline = this;
  if (!OutlineAllChild) {
    StartOutline();
    return;
  }
  for (engine::SpriteRenderer* s : GetComponentsInChildren<engine::SpriteRenderer>(true)) {
    Outline* o = s->GetComponent<Outline>();
    // An Outline already on a sprite keeps its own colour, type and master; only a new one takes
    // them from here.
    if (o == nullptr) {
      o = s->gameObject()->AddComponent<Outline>();
      o->vOutlineManager = vOutlineManager.get();
      o->color = color;
      o->vOutlineType = vOutlineType;
      o->MasterOutline = this;
    }
    o->StartOutline();
  }
}

// The two pointer types show nothing yet; they only get a body and a collider for the pointer to
// meet.
void Outline::StartOutline() {
  switch (vOutlineType) {
    case OutlineType::MouseOver:
    case OutlineType::Click: {
      auto* body = GetComponent<engine::Rigidbody2D>();
      if (body == nullptr) body = gameObject()->AddComponent<engine::Rigidbody2D>();
      body->setIsKinematic(true);
      auto* box = GetComponent<engine::BoxCollider2D>();
      if (box == nullptr) box = gameObject()->AddComponent<engine::BoxCollider2D>();
      box->setIsTrigger(true);
      break;
    }
    // OFF means the pointer does not drive it: ShowOutline gives the first state and later calls
    // can change it.
    case OutlineType::OFF: ShowHide_Outline(ShowOutline); break;
    case OutlineType::Always: ShowHide_Outline(true); break;
  }
}

void Outline::ShowHide_Outline(bool choice) {
  if (Outline* master = MasterOutline.get()) {
    std::vector<Outline*> targets;
    // The search starts at the master, so outlines beside this object change too, not only those
    // below it.
    if (OutlineAllChild)
      targets = master->GetComponentsInChildren<Outline>(true);
    else
      targets = {this};
    if (OutlineManager* m = vOutlineManager.get())
      for (Outline* t : targets) {
        if (choice)
          m->AddOutline(t);
        else
          m->RemoveOutline(t);
      }
  }
  // Recorded on this outline alone, even if no manager was reached; the next click reverses this
  // value.
  CanShow = choice;
}

void Outline::OnDisable() {
  if (OutlineManager* m = vOutlineManager.get()) m->RemoveOutline(this);
}

void Outline::OnMouseOver() {
  if (vOutlineType == OutlineType::Click && engine::Input::GetMouseButtonDown(0)) ShowHide_Outline(!CanShow);
  if (vOutlineType == OutlineType::MouseOver) ShowHide_Outline(true);
}

void Outline::OnMouseExit() {
  // A clicked outline stays as it was toggled when the pointer leaves.
  if (vOutlineType == OutlineType::MouseOver) ShowHide_Outline(false);
}
