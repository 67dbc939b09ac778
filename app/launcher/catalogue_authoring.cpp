#include "app/launcher/catalogue_authoring.h"

namespace app::launcher {

KL_REGISTER(LessonDataConverter)
KL_REGISTER(LessonInfoParser)

}  // namespace app::launcher
