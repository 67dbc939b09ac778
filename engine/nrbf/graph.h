#pragma once
// A neutral tree of the records in an MS-NRBF stream. Objects live in one table by object id;
// members and array elements point at them with ObjectRef, whether the stream wrote them in
// place or through a MemberReference. Nothing here is ever turned into a C++ type by name.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/nrbf/record_types.h"

namespace engine::nrbf {

using Primitive = std::variant<bool, uint8_t, int8_t, int16_t, uint16_t, int32_t, uint32_t, int64_t, uint64_t,
                               float, double>;
PrimitiveType TypeOf(const Primitive& p);

struct Null {
  bool operator==(const Null&) const = default;
};
struct ObjectRef {
  int32_t id = 0;
  bool operator==(const ObjectRef&) const = default;
};
using Value = std::variant<Null, Primitive, ObjectRef>;

// Type of a member or of array elements (BinaryTypeEnum plus its additional info).
struct MemberType {
  BinaryType kind = BinaryType::Object;
  PrimitiveType primitive = PrimitiveType::Int32;  // Primitive, PrimitiveArray
  std::string className;                           // SystemClass, Class
  int32_t libraryId = 0;                           // Class
  bool operator==(const MemberType&) const = default;

  static MemberType Of(PrimitiveType p) { return {BinaryType::Primitive, p, {}, 0}; }
  static MemberType String() { return {BinaryType::String, PrimitiveType::Int32, {}, 0}; }
  static MemberType ArrayOf(PrimitiveType p) { return {BinaryType::PrimitiveArray, p, {}, 0}; }
  static MemberType SystemClass(std::string name) { return {BinaryType::SystemClass, PrimitiveType::Int32, std::move(name), 0}; }
  static MemberType Class(std::string name, int32_t library) {
    return {BinaryType::Class, PrimitiveType::Int32, std::move(name), library};
  }
};

// Class metadata, shared by every record of the class (ClassWithId reuses it).
struct ClassInfo {
  std::string name;
  std::optional<int32_t> libraryId;              // none: a system class
  std::vector<std::string> memberNames;
  std::optional<std::vector<MemberType>> types;  // none: a "...WithMembers" record without types
  bool operator==(const ClassInfo&) const = default;
};

struct ClassRecord {
  std::shared_ptr<const ClassInfo> info;
  std::vector<Value> values;  // one per member, in member order
  bool inlineValue = false;   // a value type: written in place of the member that holds it

  const Value* Member(std::string_view name) const;
  bool operator==(const ClassRecord& o) const;
};

struct StringRecord {
  std::string value;
  bool operator==(const StringRecord&) const = default;
};

struct PrimitiveArray {
  PrimitiveType type = PrimitiveType::Int32;
  std::vector<Primitive> items;
  bool operator==(const PrimitiveArray&) const = default;
};

// A one-dimensional BinaryArray of objects (nulls, references, values in place).
struct ObjectArray {
  MemberType elementType;
  std::vector<Value> items;
  bool operator==(const ObjectArray&) const = default;
};

using Object = std::variant<ClassRecord, StringRecord, PrimitiveArray, ObjectArray>;

struct Graph {
  int32_t rootId = 1;
  std::map<int32_t, std::string> libraries;
  std::unordered_map<int32_t, Object> objects;

  const Object* Find(int32_t id) const;
  template <class T>
  const T* Get(const Value& v) const {
    const auto* ref = std::get_if<ObjectRef>(&v);
    const Object* o = ref ? Find(ref->id) : nullptr;
    return o ? std::get_if<T>(o) : nullptr;
  }
  bool operator==(const Graph&) const = default;
};

}  // namespace engine::nrbf
