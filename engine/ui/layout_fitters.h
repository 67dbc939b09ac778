/*
 * Declares two behaviours that hold only settings and act when Apply is called. LayoutRebuilder
 * applies the enabled content fitters of an object before its aspect fitters, so a ratio works
 * from the size already fitted to the content.
 */
#pragma once
// Fitters that size their own rect: to the preferred size, or to an aspect ratio.
#include "engine/core/component.h"
#include "engine/ui/ui_enum.h"

namespace engine {

enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };  // MinSize fits like PreferredSize
KL_UI_ENUM_NAMES(FitMode, {FitMode::Unconstrained, "Unconstrained"}, {FitMode::MinSize, "MinSize"},
                 {FitMode::PreferredSize, "PreferredSize"})

class ContentSizeFitter : public Behaviour {
  KL_COMPONENT(ContentSizeFitter, Behaviour)

 public:
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
  // Treats the axes separately; an Unconstrained one keeps its size.
  void Apply();
  static void Reflect(Reflector<ContentSizeFitter>& r);
};

// The first two modes after None keep one side and derive the other. FitInParent gives the largest
// size of the ratio that stays inside the parent, EnvelopeParent the smallest that covers it.
enum class AspectMode { None = 0, WidthControlsHeight = 1, HeightControlsWidth = 2, FitInParent = 3, EnvelopeParent = 4 };
KL_UI_ENUM_NAMES(AspectMode, {AspectMode::None, "None"}, {AspectMode::WidthControlsHeight, "WidthControlsHeight"},
                 {AspectMode::HeightControlsWidth, "HeightControlsWidth"}, {AspectMode::FitInParent, "FitInParent"},
                 {AspectMode::EnvelopeParent, "EnvelopeParent"})

class AspectRatioFitter : public Behaviour {
  KL_COMPONENT(AspectRatioFitter, Behaviour)

 public:
  AspectMode aspectMode = AspectMode::None;
  float aspectRatio = 1;  // width / height
  void Apply();
  static void Reflect(Reflector<AspectRatioFitter>& r);
};

}  // namespace engine
