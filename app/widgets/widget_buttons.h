#pragma once
// Single-purpose buttons: close the parent, open a link, flip between two sprites.
#include <string>

#include "engine/content/assets.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"

namespace app::widgets {

class CloseButton : public engine::Behaviour {
  KL_COMPONENT(CloseButton, engine::Behaviour)

 public:
  void Awake() override;
  void Close();
  static void Reflect(engine::Reflector<CloseButton>& r);
};

// Opens `url` with the system's address opener; only web addresses are handed over. A bare
// page name ("terms") is that page of the configured backend.
class TextLinkButton : public engine::Behaviour {
  KL_COMPONENT(TextLinkButton, engine::Behaviour)

 public:
  std::string url;
  void Awake() override;
  void Open();
  std::string Address() const;  // what Open hands over; empty when nothing may be opened
  static void Reflect(engine::Reflector<TextLinkButton>& r);
};

class ToggleButtonUi : public engine::Behaviour {
  KL_COMPONENT(ToggleButtonUi, engine::Behaviour)

 public:
  bool isActive = true;
  engine::Ref<engine::Sprite> activeSprite;
  engine::Ref<engine::Sprite> inactiveSprite;
  void Awake() override;
  void Flip();
  static void Reflect(engine::Reflector<ToggleButtonUi>& r);

 private:
  void Show();
};

}  // namespace app::widgets
