#pragma once
// Editable text; setting the text fires onValueChanged when it changes.
#include <string>

#include "engine/core/event.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_enum.h"

namespace engine {

// Password shows one dot per character in the label; the text itself is kept as typed.
enum class InputContentType { Standard = 0, Password = 7 };
KL_UI_ENUM_NAMES(InputContentType, {InputContentType::Standard, "Standard"}, {InputContentType::Password, "Password"})

class InputField : public Selectable {
  KL_COMPONENT(InputField, Selectable)

 public:
  Event<std::string> onValueChanged;
  Event<std::string> onEndEdit;
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;  // shown while the text is empty
  int characterLimit = 0;    // code points; 0 unlimited
  InputContentType contentType = InputContentType::Standard;

  const std::string& text() const { return text_; }
  void setText(const std::string& t) { Set(t, true); }
  void SetTextWithoutNotify(const std::string& t) { Set(t, false); }

  void OnEnable() override;
  // What the label shows for the text.
  std::string DisplayedText() const;

  static void Reflect(Reflector<InputField>& r);

 private:
  void Set(const std::string& t, bool notify);
  void UpdateLabel();
  std::string text_;
};

}  // namespace engine
