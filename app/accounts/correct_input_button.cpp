/*
 * Awake collects the validators once, from the parent's subtree or from the object's own when it
 * has no parent, and Update asks them again each frame. The virtual AllowsEmpty supplies the rule
 * for empty fields, so the optional variant needs no loop of its own.
 */
#include "app/accounts/correct_input_button.h"

#include "app/accounts/correct_input.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace app::accounts {

KL_REGISTER(CorrectInputButton)
KL_REGISTER(CorrectOptionalInput)

void CorrectInputButton::Awake() {
  button = GetComponent<engine::Button>();
  if (!button) engine::Log::Errorf("{} on '{}' has no Button", GetTypeInfo()->name, name());
  engine::Transform* parent = transform()->parent();
  engine::GameObject* root = parent ? parent->gameObject() : gameObject();
  inputs.clear();
  for (ICorrectInput* v : root->GetComponentsInChildren<ICorrectInput>())
    if (auto* c = dynamic_cast<engine::Component*>(v)) inputs.emplace_back(c);
}

bool CorrectInputButton::AllPass(bool allowEmpty) const {
  for (const auto& input : inputs) {
    // A null Ref casts to null and is skipped, so it does not block the button.
    auto* v = dynamic_cast<ICorrectInput*>(input.get());
    if (v && !v->IsInputCorrect(allowEmpty)) return false;
  }
  return true;
}

void CorrectInputButton::Update() {
  if (button) button->setInteractable(AllPass(AllowsEmpty()));
}

void CorrectInputButton::Reflect(engine::Reflector<CorrectInputButton>& r) {
  r.Field("allowEmptyValue", &CorrectInputButton::allowEmptyValue);
}

}  // namespace app::accounts
