#pragma once
// Hands a configured store address to the system's opener; an empty one is logged and skipped.
#include <string>

namespace app::widgets {

void OpenStorePage(const std::string& url);

}  // namespace app::widgets
