/*
 * Switches a component's object on or off, or makes the buttons, input fields and drop-downs under
 * it usable or not. Each public call passes the Alive check before it touches the object, so
 * callers may hand over a null component or one whose object has gone.
 */
#include "core/shell/game_object_ui_extensions.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"

namespace core::shell::GameObjectUiExtensions {

namespace {
// The null test has to come first, since the other two call through the pointer.
bool Alive(engine::Component* mb) { return mb && !mb->IsDestroyed() && mb->gameObject(); }
}  // namespace

void EnableSelf(engine::Component* mb) {
  if (Alive(mb)) mb->gameObject()->SetActive(true);
}
void DisableSelf(engine::Component* mb) {
  if (Alive(mb)) mb->gameObject()->SetActive(false);
}
void EnableInteractableChildren(engine::Component* mb) { SetInteractiveChildState(mb, true); }
void DisableInteractableChildren(engine::Component* mb) { SetInteractiveChildState(mb, false); }

void SetInteractiveChildState(engine::Component* mb, bool interactive) {
  if (!Alive(mb)) return;
  engine::GameObject* g = mb->gameObject();
  for (auto* b : g->GetComponentsInChildren<engine::Button>()) b->setInteractable(interactive);
  for (auto* f : g->GetComponentsInChildren<engine::InputField>()) f->setInteractable(interactive);
  for (auto* d : g->GetComponentsInChildren<engine::Dropdown>()) d->setInteractable(interactive);
}

}  // namespace core::shell::GameObjectUiExtensions
