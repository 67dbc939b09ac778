#pragma once
// Width rules of the text fitters. Each estimates a label's content width from its text length L
// (UTF-16 units), its font size F and the assumed character size (cx, cy) in units of F.
#include <memory>

#include "engine/content/serialize.h"
#include "engine/ui/text.h"

namespace app::widgets {

class TmpSizeType : public engine::Record {
  KL_RECORD(TmpSizeType, engine::Record)

 public:
  engine::Ref<engine::Text> _tmp;
  engine::Vector2 _charSizeConst{0.575f, 0.6f};

  void Init(engine::Text* label, engine::Vector2 charSizeConst) {
    _tmp = label;
    _charSizeConst = charSizeConst;
  }
  virtual float value() = 0;

  // L and F of the label; zero when it is gone.
  float TextLength() const;
  float FontSize() const;

  static void Reflect(engine::Reflector<TmpSizeType>& r);
};

// Capped at `charCount` characters; shorter texts use their own length.
class charSize : public TmpSizeType {
  KL_RECORD(charSize, TmpSizeType)

 public:
  int charCount = 100;
  float value() override;
  static void Reflect(engine::Reflector<charSize>& r);
};

// As charSize, but a text shorter than `charCount` gets two characters of room.
class charSize2 : public TmpSizeType {
  KL_RECORD(charSize2, TmpSizeType)

 public:
  int charCount = 100;
  float value() override;
  static void Reflect(engine::Reflector<charSize2>& r);
};

// The natural width, capped at `width`.
class Width : public TmpSizeType {
  KL_RECORD(Width, TmpSizeType)

 public:
  float width = 100;
  float res = 0;
  float value() override;
  static void Reflect(engine::Reflector<Width>& r);
};

// The label rectangle's current width.
class Constant : public TmpSizeType {
  KL_RECORD(Constant, TmpSizeType)

 public:
  float value() override;
  static void Reflect(engine::Reflector<Constant>&) {}
};

// The default rule of both fitters.
inline std::shared_ptr<TmpSizeType> DefaultSizeRule() { return std::make_shared<charSize>(); }

}  // namespace app::widgets
