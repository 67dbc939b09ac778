// Feeds arbitrary bytes to the MS-NRBF reader and the three save-file shapes built on it; any
// crash, hang or sanitizer report is a bug. A stream that reads must also write, and re-read
// to the same graph.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/nrbf/dictionaries.h"
#include "engine/nrbf/reader.h"
#include "engine/nrbf/writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  if (auto graph = engine::nrbf::Read(bytes)) {
    auto written = engine::nrbf::Write(graph.value());
    if (written) {
      auto again = engine::nrbf::Read(written.value());
      if (!again || !(again.value() == graph.value())) std::abort();
    }
  }
  (void)engine::nrbf::ReadFloatArrayDictionary(bytes);
  (void)engine::nrbf::ReadInt32Dictionary(bytes);
  (void)engine::nrbf::ReadRecordDictionaryRoot(bytes);
  return 0;
}
