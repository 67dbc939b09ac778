/*
 * Hands out the two paths that the build defines as macros.
 */
#include "tests/support/source_dir.h"

namespace kl::test {

const char* SourceDir() { return KL_SOURCE_PATH; }
const char* ScreenshotDir() { return KL_SCREENSHOT_PATH; }

}  // namespace kl::test
