#pragma once
// Small views that stages use to show a text, a typed answer, a picture, a framed picture and a
// stage title.
#include <string>

#include "engine/content/assets.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/ui/input_field.h"

namespace frameworks::stages {

class TextElement : public engine::Behaviour {
  KL_COMPONENT(TextElement, engine::Behaviour)
 public:
  // The text of the 3D text on its object.
  void SetText(const std::string& text);
  static void Reflect(engine::Reflector<TextElement>&) {}
};

class TextInputElement : public engine::Behaviour {
  KL_COMPONENT(TextInputElement, engine::Behaviour)
 public:
  engine::Ref<engine::InputField> inputField;
  void Awake() override;
  std::string Text() const;
  static void Reflect(engine::Reflector<TextInputElement>&) {}
};

class ImageElement : public engine::Behaviour {
  KL_COMPONENT(ImageElement, engine::Behaviour)
 public:
  virtual void SetSprite(const engine::Ref<engine::Sprite>& sprite);
  static void Reflect(engine::Reflector<ImageElement>&) {}
};

// A picture in a frame: the picture (first child) is scaled to fit the frame, aspect kept.
class FramedImageElement : public ImageElement {
  KL_COMPONENT(FramedImageElement, ImageElement)
 public:
  void SetSprite(const engine::Ref<engine::Sprite>& sprite) override;
  static void Reflect(engine::Reflector<FramedImageElement>&) {}
};

class StageTitleImage : public engine::Behaviour {
  KL_COMPONENT(StageTitleImage, engine::Behaviour)
 public:
  void SetSprite(const engine::Ref<engine::Sprite>& titleSprite);
  static void Reflect(engine::Reflector<StageTitleImage>&) {}
};

class StageTitleText : public engine::Behaviour {
  KL_COMPONENT(StageTitleText, engine::Behaviour)
 public:
  // The text, untranslated, into the UI and 3D texts of its object.
  void SetText(const std::string& titleText);
  static void Reflect(engine::Reflector<StageTitleText>&) {}
};

}  // namespace frameworks::stages
