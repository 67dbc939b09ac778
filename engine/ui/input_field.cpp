/*
 * Keeps the stored text, its label and the placeholder in step. Both public setters go through
 * Set, which cuts, compares, stores, refreshes the label and only then notifies. The reflected
 * "text" field is bound straight to text_ and bypasses Set, so OnEnable refreshes the label as
 * well.
 */
#include "engine/ui/input_field.h"

#include "engine/content/serialize.h"

namespace engine {

KL_REGISTER(InputField)

void InputField::Reflect(Reflector<InputField>& r) {
  r.Field("text", &InputField::text_)
      .Field("characterLimit", &InputField::characterLimit)
      .Field("contentType", &InputField::contentType)
      .Field("textComponent", &InputField::textComponent)
      .Field("placeholder", &InputField::placeholder)
      .Field("onValueChanged", &InputField::onValueChanged)
      .Field("onEndEdit", &InputField::onEndEdit);
  r.Method("set_text", &InputField::setText);
}

namespace {
// Cuts after `limit` code points, never inside one.
std::string Truncate(const std::string& s, int limit) {
  if (limit <= 0) return s;
  int n = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    // A byte of the form 10xxxxxx continues a code point, so only lead bytes are counted. With
    // limit 2, "aéb" is cut at byte 3, just before the b.
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && n++ == limit) return s.substr(0, i);
  }
  return s;
}
}  // namespace

void InputField::Set(const std::string& t, bool notify) {
  std::string v = Truncate(t, characterLimit);
  // Compared after the cut, so adding letters to a full field changes nothing and fires no event.
  if (v == text_) return;
  text_ = std::move(v);
  UpdateLabel();
  // Listeners run last and find text_ and the label already updated.
  if (notify) onValueChanged.Invoke(text_);
}

void InputField::UpdateLabel() {
  if (Text* label = textComponent.get()) {
    label->supportRichText = false;  // what a child types is letters, never markup
    label->setText(DisplayedText());
  }
  if (Graphic* p = placeholder.get()) p->setEnabled(text_.empty());
}

std::string InputField::DisplayedText() const {
  if (contentType != InputContentType::Password) return text_;
  std::string dots;
  for (unsigned char c : text_)
    if ((c & 0xC0) != 0x80) dots += "\u2022";  // one per code point
  return dots;
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  UpdateLabel();
}

}  // namespace engine
