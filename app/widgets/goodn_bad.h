#pragma once
// The rate window's answers. Good and bad both remember the answer ("IsRate" = 1, so the prompt
// never comes back); good opens the store's rating page and closes the window, bad shows the
// thanks panel; close removes the window and remembers nothing. Closing releases the world's
// input lock that opening the window set.
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace app::widgets {

class GoodnBad : public engine::Behaviour {
  KL_COMPONENT(GoodnBad, engine::Behaviour)

 public:
  static constexpr const char* IsRate = "IsRate";

  engine::Ref<engine::GameObject> thanksPanel;

  void GoodRate();
  void BadRate();
  void CloseRateScreen();

  static void Reflect(engine::Reflector<GoodnBad>& r);

 private:
  void CloseWindow();
};

}  // namespace app::widgets
