#pragma once
// UI text. Rich-text tags stay in the text (drawn as styles when supportRichText is on); size
// estimates ignore them. Labels that show typed text or names switch rich text off.
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/ui_enum.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
KL_UI_ENUM_NAMES(TextAnchor, {TextAnchor::UpperLeft, "UpperLeft"}, {TextAnchor::UpperCenter, "UpperCenter"},
                 {TextAnchor::UpperRight, "UpperRight"}, {TextAnchor::MiddleLeft, "MiddleLeft"},
                 {TextAnchor::MiddleCenter, "MiddleCenter"}, {TextAnchor::MiddleRight, "MiddleRight"},
                 {TextAnchor::LowerLeft, "LowerLeft"}, {TextAnchor::LowerCenter, "LowerCenter"},
                 {TextAnchor::LowerRight, "LowerRight"})

class Text : public Graphic {
  KL_COMPONENT(Text, Graphic)

 public:
  const std::string& text() const { return text_; }
  void setText(std::string t) { text_ = std::move(t); }

  int fontSize = 14;
  bool wrapping = true;
  bool supportRichText = true;
  TextAnchor alignment = TextAnchor::UpperLeft;

  // Code points of the visible text (tags removed when rich text is on).
  size_t visibleLength() const;
  // Estimates: 0.5 * fontSize per character, 1.2 * fontSize per line, wrapped at the rect width.
  float preferredWidth() const;
  float preferredHeight() const;

  // Removes <b>, <i>, <color=..>, <size=..> and their closing tags.
  static std::string StripRichText(const std::string& s);

  static void Reflect(Reflector<Text>& r);

 private:
  std::string visibleText() const;
  std::string text_;
};

}  // namespace engine
