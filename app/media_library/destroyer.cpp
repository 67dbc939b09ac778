/*
 * Button targets that close the object they sit on, each undoing first what its screen had changed
 * elsewhere.
 */
#include "app/media_library/destroyer.h"

#include "app/launcher/launcher_v2.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "world/save/handler.h"

namespace app::media_library {

KL_REGISTER(Destroyer)

void Destroyer::ACTIVATEDESTROYER() {
  // The launcher or its main screen may be gone; the object is closed all the same.
  if (auto* launcher = app::launcher::LauncherV2::Instance().get())
    if (engine::GameObject* main = launcher->mainScreen.get()) main->SetActive(true);
  engine::Destroy(gameObject());
}

void Destroyer::ACTIVATEDESTROYERSimple() {
  // Input is released before the window goes.
  world::save::Handler::Talk(false);
  engine::Destroy(gameObject());
}

void Destroyer::Reflect(engine::Reflector<Destroyer>& r) {
  r.Method("ACTIVATEDESTROYER", &Destroyer::ACTIVATEDESTROYER);
  r.Method("ACTIVATEDESTROYERSimple", &Destroyer::ACTIVATEDESTROYERSimple);
}

}  // namespace app::media_library
