#pragma once
// The records of an MS-NRBF stream as the reader collects them in its one pass: flat tables
// with a dense id index, members and elements in one shared value table, strings and primitive
// arrays left in the stream's bytes. Nothing is allocated per record; Graph is built from it
// when a caller wants the tree, the save-file shapes read it directly.
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/nrbf/expected.h"
#include "engine/nrbf/graph.h"
#include "engine/nrbf/reader.h"

namespace engine::nrbf {

struct FlatObject {
  enum Kind : uint8_t { kClass, kString, kPrimitiveArray, kObjectArray };
  Kind kind = kClass;
  bool inlineValue = false;     // a class written in place of the member that holds it
  bool definesMetadata = false;  // a class record with its own metadata (ClassWithId may name it)
  PrimitiveType type = PrimitiveType::Int32;  // primitive arrays
  int32_t id = 0;
  uint32_t info = 0;   // classes: index in infos; object arrays: index in elementTypes
  uint32_t first = 0;  // classes, object arrays: first value; strings, primitive arrays: byte offset
  uint32_t count = 0;  // values, string bytes or array elements
};

struct FlatGraph {
  std::span<const uint8_t> bytes;
  int32_t rootId = 1;
  std::map<int32_t, std::string> libraries;
  std::vector<std::shared_ptr<const ClassInfo>> infos;
  std::vector<MemberType> elementTypes;
  std::vector<FlatObject> objects;  // in the order their records start
  std::vector<Value> values;

  const FlatObject* Find(int32_t id) const {
    const std::vector<uint32_t>& index = id > 0 ? positive : negative;
    const uint64_t k = id > 0 ? static_cast<uint64_t>(id) : static_cast<uint64_t>(-static_cast<int64_t>(id));
    if (k >= index.size() || index[k] == 0) return nullptr;
    return &objects[index[k] - 1];
  }
  const FlatObject* Get(const Value& v, FlatObject::Kind kind) const;
  std::string_view Text(const FlatObject& s) const {
    return {reinterpret_cast<const char*>(bytes.data()) + s.first, s.count};
  }
  const Value* Member(const FlatObject& c, std::string_view name) const;
  std::span<const Value> Items(const FlatObject& o) const { return {values.data() + o.first, o.count}; }

  // Object index + 1 by id (0: none), for positive and for negative (value type) ids.
  std::vector<uint32_t> positive, negative;
};

// One pass over `bytes`, which must outlive the result.
Expected<FlatGraph> ReadFlat(std::span<const uint8_t> bytes, const ReadLimits& limits = {});

}  // namespace engine::nrbf
