/*
 * Builds the location for error messages: segments "questions", "[2]" and "text" become
 * "questions[2].text" after the file name.
 */
#include "engine/content/context.h"

namespace engine {

std::string ReadContext::Where() const {
  std::string w = file.empty() ? std::string("<content>") : file;
  if (!path_.empty()) {
    w += ": ";
    for (size_t i = 0; i < path_.size(); ++i) {
      if (i > 0 && path_[i][0] != '[') w += ".";
      w += path_[i];
    }
  }
  return w;
}

}  // namespace engine
