/*
 * Pairs a text object, set through the reflected field, with the sprite renderer on the same
 * object, so that callers can reach both.
 */
#pragma once
// The framed feedback phrase that the lesson fades in after an answer.
#include <string>

#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text_mesh_3d.h"

namespace games::question {

class TextFrame : public engine::Behaviour {
  KL_COMPONENT(TextFrame, engine::Behaviour)

 public:
  engine::Ref<engine::TextMesh3D> textObject;

  void Awake() override;
  engine::TextMesh3D* TextObject() const { return textObject.get(); }
  // Null until Awake has run, and also when the object has no sprite renderer.
  engine::SpriteRenderer* spriteRenderer() const { return spriteRenderer_.get(); }
  void SetText(const std::string& text);

  static void Reflect(engine::Reflector<TextFrame>& r);

 private:
  engine::Ref<engine::SpriteRenderer> spriteRenderer_;
};

}  // namespace games::question
