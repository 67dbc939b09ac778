/*
 * Writes a feedback phrase into the frame's text object and looks up the frame's own sprite
 * renderer on waking. Without a text object the phrase is logged and dropped.
 */
#include "games/question/text_frame.h"

#include "engine/core/log.h"

namespace games::question {

KL_REGISTER(TextFrame)

void TextFrame::Awake() { spriteRenderer_ = GetComponent<engine::SpriteRenderer>(); }

void TextFrame::SetText(const std::string& text) {
  if (!textObject) {
    engine::Log::Errorf("TextFrame \"{}\": no text object to write \"{}\" into", name(), text);
    return;
  }
  textObject->text = text;
}

void TextFrame::Reflect(engine::Reflector<TextFrame>& r) { r.Field("textObject", &TextFrame::textObject); }

}  // namespace games::question
