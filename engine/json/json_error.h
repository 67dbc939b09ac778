#pragma once
// The one error of the wire JSON reader: what went wrong and where ("$.data.coins").
#include <stdexcept>
#include <string>

namespace engine::json {

class JsonError : public std::runtime_error {
 public:
  JsonError(const std::string& path, const std::string& reason)
      : std::runtime_error(path + ": " + reason), path_(path), reason_(reason) {}
  const std::string& Path() const { return path_; }
  const std::string& Reason() const { return reason_; }

 private:
  std::string path_;
  std::string reason_;
};

}  // namespace engine::json
