#pragma once
// Components that choose their text once, when created, and keep it through language changes.
#include "core/localization/localized_string.h"
#include "engine/core/component.h"
#include "engine/ui/text.h"

namespace core::localization {

// An inline text written once into `tmp`; does not follow later changes.
class OutroLocalizedText : public engine::Behaviour {
  KL_COMPONENT(OutroLocalizedText, engine::Behaviour)

 public:
  engine::Ref<engine::Text> tmp;
  LocalizedString localizedString;

  void Awake() override;
  void OnValidate();  // authoring: the first UI text on the object or below

  static void Reflect(engine::Reflector<OutroLocalizedText>& r);
};

// "Wrong" into the UI text of its own object.
class NepravilnoLocalizedText : public engine::Behaviour {
  KL_COMPONENT(NepravilnoLocalizedText, engine::Behaviour)
 public:
  void Awake() override;
};

// "Everything is right" into the UI text of its own object.
class VsoPravilnoLocalizedText : public engine::Behaviour {
  KL_COMPONENT(VsoPravilnoLocalizedText, engine::Behaviour)
 public:
  void Awake() override;
};

// "Next" into the first UI text on its object or below.
class NextButtonLocalized : public engine::Behaviour {
  KL_COMPONENT(NextButtonLocalized, engine::Behaviour)
 public:
  void Awake() override;
};

// "Play" into the first UI text on its object or below.
class StartButtonLocalized : public engine::Behaviour {
  KL_COMPONENT(StartButtonLocalized, engine::Behaviour)
 public:
  void Awake() override;
};

// "javob..." into the UI text of its own object, in Uzbek only.
class LocalizedJavob : public engine::Behaviour {
  KL_COMPONENT(LocalizedJavob, engine::Behaviour)
 public:
  void Awake() override;
};

}  // namespace core::localization
