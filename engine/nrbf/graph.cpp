/*
 * Lookups and comparison for the record tree, where a missing id or member name yields a null
 * pointer.
 */
#include "engine/nrbf/graph.h"

namespace engine::nrbf {

PrimitiveType TypeOf(const Primitive& p) {
  // Must follow the alternatives of Primitive in order, so int32_t, index 5, gives Int32; the
  // assertion below checks only the length.
  static constexpr PrimitiveType kTypes[] = {
      PrimitiveType::Boolean, PrimitiveType::Byte,   PrimitiveType::SByte,  PrimitiveType::Int16,
      PrimitiveType::UInt16,  PrimitiveType::Int32,  PrimitiveType::UInt32, PrimitiveType::Int64,
      PrimitiveType::UInt64,  PrimitiveType::Single, PrimitiveType::Double,
  };
  static_assert(std::size(kTypes) == std::variant_size_v<Primitive>);
  return kTypes[p.index()];
}

const Value* ClassRecord::Member(std::string_view name) const {
  if (!info) return nullptr;
  // Bounded by both sizes, since a record may hold fewer values than names.
  for (size_t i = 0; i < info->memberNames.size() && i < values.size(); ++i) {
    if (info->memberNames[i] == name) return &values[i];
  }
  return nullptr;
}

bool ClassRecord::operator==(const ClassRecord& o) const {
  // Metadata from separate graphs compares by content when the pointers differ.
  const bool sameInfo = info == o.info || (info && o.info && *info == *o.info);
  return sameInfo && values == o.values && inlineValue == o.inlineValue;
}

const Object* Graph::Find(int32_t id) const {
  const auto it = objects.find(id);
  return it == objects.end() ? nullptr : &it->second;
}

}  // namespace engine::nrbf
