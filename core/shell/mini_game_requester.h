#pragma once
// The resource path of the mini-game template that the host scene creates.
#include <string>

namespace core::shell {

class MiniGameRequester {
 public:
  static inline std::string RequestedMiniGamePath;
  static void RequestMiniGame(const std::string& miniGamePath) { RequestedMiniGamePath = miniGamePath; }
};

}  // namespace core::shell
