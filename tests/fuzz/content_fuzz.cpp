// Content files from designers: any bytes must give a tree or a ContentError, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/content/object_file.h"
#include "engine/content/serialize.h"
#include "engine/core/runtime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  engine::Json j = engine::Json::parse(text, nullptr, false);
  if (j.is_discarded()) return 0;
  try {
    auto roots = engine::ReadObjectTrees(j.is_object() && j.contains("objects") ? j["objects"] : j, "fuzz.json");
    engine::Json back = engine::WriteObjectTrees({});
    (void)back;
  } catch (const engine::ContentError&) {
  }
  return 0;
}
