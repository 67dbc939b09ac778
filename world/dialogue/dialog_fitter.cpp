/*
 * Sets a bubble's height from its measured text, and turns a label's renderer on or off by the
 * player's distance. FindReference fills the three references from the object's hierarchy, and
 * Calculate needs the fitter and the own rect among them before it can do anything. TextButton
 * finds its player once, in Start, and then tests the distance in Update.
 */
#include "world/dialogue/dialog_fitter.h"

#include "engine/core/transform.h"
#include "engine/render/camera.h"

namespace world::dialogue {

KL_REGISTER(DialogFitter)
KL_REGISTER(TextButton)

void DialogFitter::Reflect(engine::Reflector<DialogFitter>& r) {
  r.Field("_tmpFitter", &DialogFitter::_tmpFitter).Field("_transform", &DialogFitter::_transform).Field(
      "_chld", &DialogFitter::_chld);
  r.Method("Calculate", &DialogFitter::Calculate);
  r.Method("FindReference", &DialogFitter::FindReference);
}

void DialogFitter::Calculate() {
  app::widgets::TmpContentSizeFitterV2* fitter = _tmpFitter.get();
  engine::RectTransform* own = _transform.get();
  if (!fitter || !own) return;
  fitter->CalculateContentSizeButton();
  const float h = fitter->TmpSize().y;
  // Text 180 high gives a bubble of 200; text 300 high gives 350.
  own->sizeDelta.y = h <= 180 ? 200 : h + 50;
  if (engine::RectTransform* child = _chld.get()) child->anchoredPosition.y = child->size().y > 100 ? -30 : -50;
}

// The text fitter is looked for on the first child of the first child; a missing level leaves the
// references below it null, and without the fitter Calculate changes nothing.
void DialogFitter::FindReference() {
  _transform = gameObject()->GetComponent<engine::RectTransform>();
  engine::GameObject* first = gameObject()->GetChild(0);
  _chld = first ? first->GetComponent<engine::RectTransform>() : nullptr;
  engine::GameObject* inner = first ? first->GetChild(0) : nullptr;
  _tmpFitter = inner ? inner->GetComponent<app::widgets::TmpContentSizeFitterV2>() : nullptr;
  if (app::widgets::TmpContentSizeFitterV2* f = _tmpFitter.get()) f->FindReference();
}

void TextButton::Reflect(engine::Reflector<TextButton>& r) {
  r.Field("maxUpDownMove", &TextButton::maxUpDownMove)
      .Field("upDown", &TextButton::upDown)
      .Field("mask", &TextButton::mask)
      .Field("rendered", &TextButton::rendered);
}

void TextButton::Start() {
  player = engine::GameObject::FindWithTag("Person");
  startY = transform()->position().y;
  startScale = transform()->localScale();
}

void TextButton::Update() {
  engine::MeshRenderer* r = rendered.get();
  // Hidden first and turned on again only beyond the limit, so without a player the label stays
  // hidden.
  if (r) r->setEnabled(false);
  engine::GameObject* child = player.get();
  if (!child) return;
  if (glm::distance(child->transform()->position(), transform()->position()) > kShownBeyond) {
    if (r) r->setEnabled(true);
    if (engine::Camera* cam = engine::Camera::main()) transform()->LookAt(cam->transform()->position());
  } else {
    gameObject()->SetActive(false);  // for good: nothing turns it on again
  }
}

}  // namespace world::dialogue
