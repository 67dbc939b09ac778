// A cycling item whose right picture is not among its pictures can never be right, so its level
// can never be solved; such a task is refused when it loads.
#include <string>

#include "engine/content/content_check.h"
#include "games/tasks/toolkit/switch/switch_item.h"

namespace games::tasks {

namespace {

void CheckSwitchItem(const SwitchItem& item, engine::ContentCheck& check) {
  if (item.Frames.empty()) check.Fail("Frames", "no pictures to cycle through");
  if (item.RightFrame < 0 || item.RightFrame >= static_cast<int>(item.Frames.size()))
    check.Fail("RightFrame", std::to_string(item.RightFrame) + " is not one of its " + std::to_string(item.Frames.size()) +
                                 " pictures (0 to " + std::to_string(item.Frames.size() - 1) + ")");
}

}  // namespace

KL_CONTENT_CHECK(SwitchItem, CheckSwitchItem)

}  // namespace games::tasks
