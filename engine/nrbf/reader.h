#pragma once
// Reads an MS-NRBF stream into a Graph. Only the record kinds of plain data graphs are
// accepted. Refused: method calls and returns; of the array records, every BinaryArray but a
// single-dimension one without offsets (jagged, rectangular and offset arrays), arrays of
// primitives written as BinaryArray, and the ArraySingleObject and ArraySingleString records;
// member types naming a library the stream has not declared (the writer refuses them too);
// object ids larger than the stream (ids index a dense table, so none make reading slow).
// Every length and count is checked against the bytes left and against the limits, so hostile
// input gives an error.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/nrbf/expected.h"
#include "engine/nrbf/graph.h"

namespace engine::nrbf {

struct ReadLimits {
  size_t maxBytes = 4u << 20;
  size_t maxStringBytes = 64u << 10;
  size_t maxValues = 1u << 20;  // objects plus array elements plus class members
  size_t maxMembers = 256;      // per class
  int maxDepth = 8;             // records nested in place
};

Expected<Graph> Read(std::span<const uint8_t> bytes, const ReadLimits& limits = {});

}  // namespace engine::nrbf
