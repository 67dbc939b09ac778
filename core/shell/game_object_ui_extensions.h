#pragma once
// Show or hide a component's object; make the controls on its active objects usable or not.
#include "engine/core/component.h"

namespace core::shell::GameObjectUiExtensions {

void EnableSelf(engine::Component* mb);
void DisableSelf(engine::Component* mb);
void EnableInteractableChildren(engine::Component* mb);
void DisableInteractableChildren(engine::Component* mb);
// Buttons, then input fields, then drop-downs, on active objects only; a missing or destroyed
// component does nothing.
void SetInteractiveChildState(engine::Component* mb, bool interactive);

}  // namespace core::shell::GameObjectUiExtensions
