#include "app/media_library/audio_content_controller.h"

namespace app::media_library {
KL_REGISTER(AudioContentController)
KL_REGISTER(AudioPlayerContentController)
}  // namespace app::media_library
