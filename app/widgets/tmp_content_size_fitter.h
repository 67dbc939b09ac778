#pragma once
// Text fitters: size a label's rectangle (and optionally its parent's) from an estimate of the
// text's extent, N = F * L * cx for one line, W from a width rule, lines from N / W.
#include <memory>

#include "app/widgets/tmp_size_type.h"
#include "engine/core/component.h"

namespace app::widgets {

class TmpAbstractFitter : public engine::Behaviour {
  KL_COMPONENT(TmpAbstractFitter, engine::Behaviour)

 public:
  virtual engine::Vector2 TmpSize();
  virtual void CalculateContentSizeButton() = 0;
  static void Reflect(engine::Reflector<TmpAbstractFitter>&) {}

  // The whole-number divisor of the line count; a rule below 1 counts as one line of its own
  // width, so an empty or tiny text never divides by zero.
  static float LineDivisor(float ruleWidth);
};

// Computes once, 0.1 s after it starts.
class TmpContentSizeFitter : public TmpAbstractFitter {
  KL_COMPONENT(TmpContentSizeFitter, TmpAbstractFitter)

 public:
  static constexpr double kDelaySeconds = 0.1;

  bool UseX = true;
  bool UseY = true;
  bool changeParentSize = false;
  engine::Vector2 charSizeConst{0.575f, 0.6f};
  std::shared_ptr<TmpSizeType> sizeTypeX = DefaultSizeRule();
  engine::Vector2 _contentSize{0, 0};

  void Start() override;
  void CalculateContentSizeButton() override;
  void Compute();

  static void Reflect(engine::Reflector<TmpContentSizeFitter>& r);

 private:
  void TakeReferences();
  engine::Ref<engine::RectTransform> _transform;
  engine::Ref<engine::Text> _tmp;
};

// Computes on request; the line count rounds up once the last line reaches `FirstStroke` of the
// width, and the parent can be widened by fixed borders.
class TmpContentSizeFitterV2 : public TmpAbstractFitter {
  KL_COMPONENT(TmpContentSizeFitterV2, TmpAbstractFitter)

 public:
  bool UseX = true;
  bool UseY = true;
  bool changeParentY = false;
  bool changeParentX = false;
  int LeftBorder = 50;
  int RightBorder = 50;
  float FirstStroke = 0.6f;
  engine::Vector2 charSizeConst{0.575f, 0.6f};
  std::shared_ptr<TmpSizeType> sizeTypeX = DefaultSizeRule();
  engine::Vector2 _contentSize{0, 0};
  engine::Ref<engine::RectTransform> _transform;
  engine::Ref<engine::Text> _tmp;
  engine::Ref<engine::RectTransform> _parentTransform;

  void FindReference();
  void CalculateContentSizeButton() override;

  static void Reflect(engine::Reflector<TmpContentSizeFitterV2>& r);
};

}  // namespace app::widgets
