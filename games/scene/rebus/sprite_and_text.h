#pragma once
// One rebus: its picture and its answer in each language.
#include "core/localization/localized_string.h"
#include "engine/content/assets.h"
#include "engine/content/serialize.h"

namespace games::scene::rebus {

struct SpriteAndText {
  engine::Ref<engine::Sprite> sprite;
  core::localization::LocalizedString text;

  static void Reflect(engine::Reflector<SpriteAndText>& r) {
    r.Field("sprite", &SpriteAndText::sprite).Field("text", &SpriteAndText::text);
  }
};

}  // namespace games::scene::rebus
