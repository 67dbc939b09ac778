#pragma once
// Writes a Graph as an MS-NRBF stream the way the platform's serializer lays it out: the root
// first, then referenced objects in the order first referenced; strings and value-type class
// records in place at their first use; a class's metadata once, then ClassWithId; each library
// just before the first record that needs it. The same graph always gives the same bytes.
#include <cstdint>
#include <vector>

#include "engine/nrbf/expected.h"
#include "engine/nrbf/graph.h"

namespace engine::nrbf {

// Fails on an inconsistent graph (a reference to a missing object or library, a value that
// does not match its member type).
Expected<std::vector<uint8_t>> Write(const Graph& graph);

}  // namespace engine::nrbf
