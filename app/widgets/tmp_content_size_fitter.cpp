/*
 * Fits rectangles to an estimated text extent: a width rule gives the width, the text's one-line
 * width divided by it gives the line count, and lines times font size times charSizeConst.y gives
 * the height. TmpContentSizeFitter looks up its references on each entry, then computes after a
 * delay or at once from the button method. TmpContentSizeFitterV2 works on stored references,
 * which FindReference fills. In both, the width rule must get its label through Init before
 * value() is asked.
 */
#include "app/widgets/tmp_content_size_fitter.h"

#include <cmath>

#include "engine/async/awaitables.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/text/utf8.h"

namespace app::widgets {

KL_REGISTER(TmpContentSizeFitter)
KL_REGISTER(TmpContentSizeFitterV2)

namespace {

// Counts UTF-16 units, so a character outside the basic plane counts twice and a line break counts
// as one. Font size 10, 20 units and a factor of 0.575 give 115.
float NaturalWidth(engine::Text& label, engine::Vector2 charSizeConst) {
  return static_cast<float>(label.fontSize) * static_cast<float>(engine::text::Utf16Length(label.text())) * charSizeConst.x;
}

engine::RectTransform* ParentRect(engine::Component& c) {
  engine::GameObject* p = c.gameObject()->parent();
  return p ? dynamic_cast<engine::RectTransform*>(p->transform()) : nullptr;
}

}  // namespace

engine::Vector2 TmpAbstractFitter::TmpSize() {
  auto* rt = dynamic_cast<engine::RectTransform*>(transform());
  return rt ? rt->sizeDelta : engine::Vector2(0, 0);
}

float TmpAbstractFitter::LineDivisor(float ruleWidth) {
  float w = std::trunc(ruleWidth);
  if (w < 1) {
    engine::Log::Warning("text fitter: the width rule answered less than 1; counting one line");
    return 0;
  }
  return w;
}

void TmpContentSizeFitter::TakeReferences() {
  _transform = dynamic_cast<engine::RectTransform*>(transform());
  _tmp = GetComponent<engine::Text>();
  // The rule keeps its own label reference and character size, so it needs the current ones before
  // Compute asks for its value.
  if (sizeTypeX) sizeTypeX->Init(_tmp.get(), charSizeConst);
}

void TmpContentSizeFitter::Start() {
  TakeReferences();
  // Text and font size are read after the wait, so changes made meanwhile count, while the rule
  // keeps the character size it was given before it.
  StartRoutine([this]() -> engine::Task<void> {
    co_await engine::WaitForSeconds(kDelaySeconds);
    Compute();
  });
}

void TmpContentSizeFitter::CalculateContentSizeButton() {
  TakeReferences();
  Compute();
}

void TmpContentSizeFitter::Compute() {
  engine::RectTransform* own = _transform.get();
  engine::Text* label = _tmp.get();
  if (!own || !label || !sizeTypeX) {
    engine::Log::Error("TmpContentSizeFitter: no rectangle, label or width rule to fit");
    return;
  }
  const float x = sizeTypeX->value();
  const float w = LineDivisor(x);
  const float n = NaturalWidth(*label, charSizeConst);
  // n = 250 and w = 100 give floor(3.5) = 3 lines; n = 90 gives floor(1.9) = 1.
  const float lines = w > 0 ? std::floor(n / w + 1) : 1;
  const float y = lines * static_cast<float>(label->fontSize) * charSizeConst.y;
  // Holds the full estimate even when UseX or UseY leaves that side of the rectangle alone.
  _contentSize = {x, y};
  own->sizeDelta = {UseX ? x : own->sizeDelta.x, UseY ? y : own->sizeDelta.y};
  if (changeParentSize) {
    // The parent's width is left as it was. With UseY off, the parent takes this rectangle's
    // current height.
    if (engine::RectTransform* parent = ParentRect(*this)) parent->sizeDelta = {parent->sizeDelta.x, UseY ? y : own->sizeDelta.y};
  }
}

// Looks the references up and computes at once. The parent reference is null for a root object or
// a parent without a RectTransform, and the parent step is then skipped.
void TmpContentSizeFitterV2::FindReference() {
  _transform = dynamic_cast<engine::RectTransform*>(transform());
  _parentTransform = ParentRect(*this);
  _tmp = GetComponent<engine::Text>();
  CalculateContentSizeButton();
}

void TmpContentSizeFitterV2::CalculateContentSizeButton() {
  engine::RectTransform* own = _transform.get();
  engine::Text* label = _tmp.get();
  if (!own || !label || !sizeTypeX) {
    engine::Log::Error("TmpContentSizeFitterV2: references are not set (FindReference was not run)");
    return;
  }
  // Repeated on each call, because the label, the rule and the character size are public fields
  // that may have changed since the last one.
  sizeTypeX->Init(label, charSizeConst);
  const float x = sizeTypeX->value();
  const float w = LineDivisor(x);
  const float n = NaturalWidth(*label, charSizeConst);
  float lines = 1;
  if (w > 0) {
    const float q = n / w + 1;
    // The fraction of q is how full the last line is. With FirstStroke = 0.6 and w = 100, n = 250
    // gives q = 3.5 and 3 lines, while n = 270 gives q = 3.7 and 4 lines.
    lines = q - std::floor(q) < FirstStroke ? std::floor(q) : std::ceil(q);
  }
  const float y = lines * static_cast<float>(label->fontSize) * charSizeConst.y;
  _contentSize = {x, y};
  own->sizeDelta = {UseX ? x : own->sizeDelta.x, UseY ? y : own->sizeDelta.y};
  engine::RectTransform* parent = _parentTransform.get();
  if (!parent || (!changeParentX && !changeParentY)) return;
  const float borders = static_cast<float>(LeftBorder + RightBorder);
  // x = 300 with both borders at 50 makes the parent 400 wide. The rule's width is used here even
  // when UseX is off.
  const float parentWidth = changeParentX ? x + borders : parent->sizeDelta.x;
  parent->sizeDelta = {parentWidth, UseY ? y : own->sizeDelta.y};
}

void TmpContentSizeFitter::Reflect(engine::Reflector<TmpContentSizeFitter>& r) {
  r.Field("UseX", &TmpContentSizeFitter::UseX)
      .Field("UseY", &TmpContentSizeFitter::UseY)
      .Field("changeParentSize", &TmpContentSizeFitter::changeParentSize)
      .Field("charSizeConst", &TmpContentSizeFitter::charSizeConst)
      .Field("sizeTypeX", &TmpContentSizeFitter::sizeTypeX)
      .Field("_contentSize", &TmpContentSizeFitter::_contentSize)
      .Method("CalculateContentSizeButton", &TmpContentSizeFitter::CalculateContentSizeButton);
}

void TmpContentSizeFitterV2::Reflect(engine::Reflector<TmpContentSizeFitterV2>& r) {
  r.Field("UseX", &TmpContentSizeFitterV2::UseX)
      .Field("UseY", &TmpContentSizeFitterV2::UseY)
      .Field("changeParentY", &TmpContentSizeFitterV2::changeParentY)
      .Field("changeParentX", &TmpContentSizeFitterV2::changeParentX)
      .Field("LeftBorder", &TmpContentSizeFitterV2::LeftBorder)
      .Field("RightBorder", &TmpContentSizeFitterV2::RightBorder)
      .Field("FirstStroke", &TmpContentSizeFitterV2::FirstStroke)
      .Field("charSizeConst", &TmpContentSizeFitterV2::charSizeConst)
      .Field("sizeTypeX", &TmpContentSizeFitterV2::sizeTypeX)
      .Field("_contentSize", &TmpContentSizeFitterV2::_contentSize)
      .Field("_transform", &TmpContentSizeFitterV2::_transform)
      .Field("_tmp", &TmpContentSizeFitterV2::_tmp)
      .Field("_parentTransform", &TmpContentSizeFitterV2::_parentTransform)
      .Method("FindReference", &TmpContentSizeFitterV2::FindReference)
      .Method("CalculateContentSizeButton", &TmpContentSizeFitterV2::CalculateContentSizeButton);
}

}  // namespace app::widgets
