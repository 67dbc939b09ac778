/*
 * Passes a text or sprite from a stage to the component that draws it on the same object, or on
 * the first child for a framed picture. The setters look that component up at each call and log an
 * error when it is absent, so a wrongly built object shows nothing new but does not stop the
 * stage. The typed answer goes the other way, read from an input field that is found on waking.
 */
#include "frameworks/stages/stage_elements.h"

#include <algorithm>

#include "core/localization/localized_text.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text_mesh_3d.h"

namespace frameworks::stages {

KL_REGISTER(TextElement)
KL_REGISTER(TextInputElement)
KL_REGISTER(ImageElement)
KL_REGISTER(FramedImageElement)
KL_REGISTER(StageTitleImage)
KL_REGISTER(StageTitleText)

namespace {
// Logs the missing renderer under the caller's name and returns null, so callers only have to skip
// their work.
engine::SpriteRenderer* RendererOf(engine::GameObject* g, const char* who) {
  auto* sr = g->GetComponent<engine::SpriteRenderer>();
  if (!sr) engine::Log::Error(std::string(who) + " on \"" + g->name() + "\" has no sprite renderer");
  return sr;
}
}  // namespace

void TextElement::SetText(const std::string& text) {
  if (auto* t = GetComponent<engine::TextMesh3D>())
    t->text = text;
  else
    engine::Log::Error("TextElement on \"" + name() + "\" has no 3D text");
}

void TextInputElement::Awake() { inputField = GetComponent<engine::InputField>(); }

std::string TextInputElement::Text() const {
  engine::InputField* field = inputField.get();
  // An empty result means either that nothing was typed or that there is no field, for instance
  // before Awake.
  return field ? field->text() : std::string();
}

void ImageElement::SetSprite(const engine::Ref<engine::Sprite>& sprite) {
  if (auto* sr = RendererOf(gameObject(), "ImageElement")) sr->sprite = sprite;
}

void FramedImageElement::SetSprite(const engine::Ref<engine::Sprite>& sprite) {
  engine::SpriteRenderer* frame = RendererOf(gameObject(), "FramedImageElement");
  // A frame without a child is left alone with no log entry.
  if (!frame || gameObject()->childCount() == 0) return;
  engine::GameObject* child = gameObject()->GetChild(0);
  engine::SpriteRenderer* picture = RendererOf(child, "FramedImageElement picture");
  if (!picture) return;
  picture->sprite = sprite;
  const engine::Vector3 frameSize = frame->bounds().size();
  // Measured after the sprite is assigned, because the size depends on the new sprite.
  const engine::Vector3 pictureSize = picture->bounds().size();
  if (pictureSize.x <= 0 || pictureSize.y <= 0) return;  // no picture to fit
  // The smaller ratio keeps both sides inside the frame: a 2 by 1 picture in a 4 by 3 frame gives
  // min(2, 3) = 2 and becomes 4 by 2.
  const float ratio = std::min(frameSize.x / pictureSize.x, frameSize.y / pictureSize.y);
  // The ratio multiplies the current scale instead of replacing it, so a picture that already fits
  // gets a ratio near 1 and keeps its size.
  child->transform()->setLocalScale(child->transform()->localScale() * ratio);
}

void StageTitleImage::SetSprite(const engine::Ref<engine::Sprite>& titleSprite) {
  if (auto* sr = RendererOf(gameObject(), "StageTitleImage")) sr->sprite = titleSprite;
}

void StageTitleText::SetText(const std::string& titleText) {
  if (auto* text = GetComponent<core::localization::LocalizedTextV2>())
    text->SetText(titleText, true);
  else
    engine::Log::Error("StageTitleText on \"" + name() + "\" has no LocalizedTextV2");
}

}  // namespace frameworks::stages
