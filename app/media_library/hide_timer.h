#pragma once
// The player's controls hide a while after the finger is lifted; a press on the free area
// shows them, the next press hides them again.
#include <vector>

#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/events/event_handlers.h"

namespace app::media_library {

class HideTimer : public engine::Behaviour,
                  public engine::IPointerDownHandler,
                  public engine::IPointerUpHandler,
                  public engine::IDragHandler {
  KL_COMPONENT(HideTimer, engine::Behaviour)

 public:
  int timer = 3;  // seconds
  float clamptime = 0;
  bool active = true;
  bool secondTime = false;
  bool needToDisable = true;
  std::vector<engine::Ref<engine::GameObject>> Children;

  void Awake() override;
  void Update() override;
  void OnPointerDown(const engine::PointerEventData& e) override;
  void OnPointerUp(const engine::PointerEventData& e) override;
  void OnDrag(const engine::PointerEventData& e) override;
  void UpdateTime();

  static void Reflect(engine::Reflector<HideTimer>& r);

 private:
  void Show(bool shown);
};

}  // namespace app::media_library
