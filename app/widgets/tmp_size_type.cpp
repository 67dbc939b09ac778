/*
 * Turns a label's text length and font size into a width, with a cap on the length or on the
 * width, or reads the width from the label's rectangle. Init has to come before value(), since a
 * rule without a label answers 0.
 */
#include "app/widgets/tmp_size_type.h"

#include "engine/core/rect_transform.h"
#include "engine/text/utf8.h"

namespace app::widgets {

KL_REGISTER(charSize)
KL_REGISTER(charSize2)
KL_REGISTER(Width)
KL_REGISTER(Constant)

float TmpSizeType::TextLength() const {
  engine::Text* t = _tmp.get();
  return t ? static_cast<float>(engine::text::Utf16Length(t->text())) : 0;
}

float TmpSizeType::FontSize() const {
  engine::Text* t = _tmp.get();
  return t ? static_cast<float>(t->fontSize) : 0;
}

namespace {
// k = count when the text holds at least `count` units (or count is 0: then L), else `shorter`.
float CappedLength(float length, int count, float shorter) {
  if (count == 0) return length;
  // The whole-number division is a test for length >= count: with count = 100, 250 / 100 is 2 and
  // gives 100, while 99 / 100 is 0 and gives `shorter`.
  return static_cast<int>(length) / count != 0 ? static_cast<float>(count) : shorter;
}
}  // namespace

float charSize::value() {
  float l = TextLength();
  return FontSize() * CappedLength(l, charCount, l) * _charSizeConst.x;
}

float charSize2::value() {
  float l = TextLength();
  // With charCount = 100, a text of 40 units counts as 42 and one of 150 as 100.
  return FontSize() * CappedLength(l, charCount, l + 2) * _charSizeConst.x;
}

float Width::value() {
  res = FontSize() * TextLength() * _charSizeConst.x;
  // With width = 100, a natural width of 115 gives 100 and one of 57.5 is returned as it is; res
  // keeps the uncapped figure.
  return res / width < 1 ? res : width;
}

float Constant::value() {
  engine::Text* t = _tmp.get();
  auto* rt = t ? t->rectTransform() : nullptr;
  return rt ? rt->rect().width : 0;
}

void TmpSizeType::Reflect(engine::Reflector<TmpSizeType>& r) {
  r.Field("_charSizeConst", &TmpSizeType::_charSizeConst);
}

void charSize::Reflect(engine::Reflector<charSize>& r) { r.Field("charCount", &charSize::charCount); }

void charSize2::Reflect(engine::Reflector<charSize2>& r) { r.Field("charCount", &charSize2::charCount); }

void Width::Reflect(engine::Reflector<Width>& r) { r.Field("width", &Width::width).Field("res", &Width::res); }

}  // namespace app::widgets
