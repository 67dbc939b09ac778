#include "app/legacy_launchers/authoring_aids.h"

namespace app::legacy_launchers {

KL_REGISTER(TreeCreator)
KL_REGISTER(GetAllGamesScene)
KL_REGISTER(GetAllGameScene)

}  // namespace app::legacy_launchers
