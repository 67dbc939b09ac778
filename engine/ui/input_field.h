#pragma once
// Editable text; setting the text fires onValueChanged when it changes.
#include <string>

#include "engine/core/event.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace engine {

class InputField : public Selectable {
  KL_COMPONENT(InputField, Selectable)

 public:
  Event<std::string> onValueChanged;
  Event<std::string> onEndEdit;
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;  // shown while the text is empty
  int characterLimit = 0;    // code points; 0 unlimited

  const std::string& text() const { return text_; }
  void setText(const std::string& t) { Set(t, true); }
  void SetTextWithoutNotify(const std::string& t) { Set(t, false); }

  void OnEnable() override;

  static void Reflect(Reflector<InputField>& r);

 private:
  void Set(const std::string& t, bool notify);
  void UpdateLabel();
  std::string text_;
};

}  // namespace engine
