#pragma once
// The editor data of the drag-and-drop game: frames that hold elements, and the pictures or
// words dragged into them.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/localization/localized_database.h"
#include "engine/content/assets.h"
#include "engine/content/serialize.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace games::question::drag_and_drop {

enum class SpriteOrText : int { Sprite = 0, Text = 1 };

struct DraggableElement {
  SpriteOrText spriteOrText = SpriteOrText::Sprite;
  bool Resize = false;
  bool UseSpriteSize = false;
  engine::Ref<engine::Transform> DeTransform;
  engine::Vector2 DeStartSize{0, 0};
  engine::Vector2 StartPos{0, 0};
  engine::Ref<engine::Sprite> SpriteElement;
  std::string text;
  int CurrentFrameId = -1;
  std::optional<engine::Vector2> textPosition;
  std::optional<engine::Vector2> textSize;
  std::optional<float> textCharSize;
  int CorrectFrameId = -1;
  bool customStartPos = false;
  engine::Ref<core::localization::LocalizedDatabase> ldb;
  int localizedStringId = 0;

  std::string LocalizedText() const;

  static void Reflect(engine::Reflector<DraggableElement>& r);
};

struct DraggableElementInLine {
  std::vector<DraggableElement> draggableElements;
  static void Reflect(engine::Reflector<DraggableElementInLine>& r);
};

struct Frame {
  bool ResizeFrame = false;
  bool DontResizeDE = false;
  bool UseFrameSpriteSize = false;
  engine::Vector2 SizeOfElementsInFrame{1, 1};
  std::vector<DraggableElement*> DesInFrame;  // run time: held elements, oldest first (the game's own data)
  engine::Vector2 FrameSize{0, 0};
  engine::Vector2 FramePos{0, 0};
  engine::Ref<engine::Sprite> FrameSprite;
  int MaxElementsInFrame = 1;
  int CurrentFrameId = 0;
  bool customFramePos = false;

  // The capacity in use: content with less than one holds one.
  int Capacity() const { return MaxElementsInFrame < 1 ? 1 : MaxElementsInFrame; }
  // The element's centre lies inside the frame, edges excluded.
  bool Contains(engine::Vector2 p) const;

  static void Reflect(engine::Reflector<Frame>& r);
};

}  // namespace games::question::drag_and_drop

template <>
struct engine::EnumNames<games::question::drag_and_drop::SpriteOrText> {
  static const std::vector<std::pair<games::question::drag_and_drop::SpriteOrText, const char*>>* Get() {
    using S = games::question::drag_and_drop::SpriteOrText;
    static const std::vector<std::pair<S, const char*>> n{{S::Sprite, "Sprite"}, {S::Text, "Text"}};
    return &n;
  }
};
