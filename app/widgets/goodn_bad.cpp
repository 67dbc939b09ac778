/*
 * Handles the buttons of a rating window. Both answers write the same key that RateUsScript checks
 * before prompting, and two of the three paths end in CloseWindow, which releases the lock and
 * destroys the object.
 */
#include "app/widgets/goodn_bad.h"

#include "app/widgets/store_page.h"
#include "engine/core/runtime.h"
#include "engine/settings/settings.h"
#include "world/save/handler.h"
#include "world/save/saven_load.h"

namespace app::widgets {

KL_REGISTER(GoodnBad)

void GoodnBad::GoodRate() {
  world::save::SavenLoad::SetInt(IsRate, 1);
  OpenStorePage(engine::Settings::Current().storeRatingAndroid);
  CloseWindow();
}

void GoodnBad::BadRate() {
  // The window stays open behind the thanks panel, and the input lock stays held until
  // CloseRateScreen runs.
  if (thanksPanel) thanksPanel->SetActive(true);
  world::save::SavenLoad::SetInt(IsRate, 1);
}

void GoodnBad::CloseRateScreen() { CloseWindow(); }

void GoodnBad::CloseWindow() {
  world::save::Handler::Talk(false);
  engine::Destroy(gameObject());
}

void GoodnBad::Reflect(engine::Reflector<GoodnBad>& r) {
  r.Field("thanksPanel", &GoodnBad::thanksPanel);
  r.Method("GoodRate", &GoodnBad::GoodRate);
  r.Method("BadRate", &GoodnBad::BadRate);
  r.Method("CloseRateScreen", &GoodnBad::CloseRateScreen);
}

}  // namespace app::widgets
