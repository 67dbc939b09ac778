// Feeds arbitrary bytes to the MS-NRBF reader and the three save-file shapes built on it; any
// crash, hang or sanitizer report is a bug. A graph that reads is written and read back too.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/nrbf/dictionaries.h"
#include "engine/nrbf/reader.h"
#include "engine/nrbf/writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  if (auto graph = engine::nrbf::Read(bytes)) {
    if (auto written = engine::nrbf::Write(graph.value())) (void)engine::nrbf::Read(written.value());
  }
  (void)engine::nrbf::ReadFloatArrayDictionary(bytes);
  (void)engine::nrbf::ReadInt32Dictionary(bytes);
  (void)engine::nrbf::ReadRecordDictionaryRoot(bytes);
  return 0;
}
