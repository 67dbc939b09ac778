#pragma once
// Runtime type information for components and assets: a name for content files, the base type,
// a factory and the reflected (serialized) fields and callable methods.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class ReadContext;
class WriteContext;
class CloneContext;
using Json = nlohmann::ordered_json;
struct TypeInfo;

// Base of everything with reflected fields: engine objects and polymorphic records.
class Reflectable {
 public:
  virtual ~Reflectable() = default;
  virtual const TypeInfo* GetTypeInfo() const { return nullptr; }
};

struct FieldInfo {
  std::string name;
  std::function<void(Reflectable&, const Json&, ReadContext&)> read;
  std::function<void(const Reflectable&, Json&, WriteContext&)> write;
  // Copies the field from one object to another of the same type, remapping references.
  std::function<void(const Reflectable&, Reflectable&, CloneContext&)> copy;
};

// How Instantiate copies one of a type's own fields without a function object: a run of bytes
// for fields of plain values (neighbours merged into one run), a plain function for the others.
struct FieldCopy {
  uint32_t offset = 0;  // from the start of the declaring type
  uint32_t size = 0;
  void (*copy)(const void* src, void* dst, CloneContext&) = nullptr;  // null: the bytes are copied
};

// A method that content files can bind a control's event to, with an optional constant argument.
struct MethodInfo {
  std::string name;
  std::function<void(Reflectable&, const Json& arg)> invoke;
};

struct TypeInfo {
  std::string name;
  const TypeInfo* base = nullptr;
  std::function<std::unique_ptr<Reflectable>()> create;  // null for abstract types
  Reflectable* (*make)() = nullptr;                  // as `create`, without the function object
  std::vector<FieldInfo> fields;                     // own fields only; see AllFields
  std::vector<FieldCopy> fieldCopies;                // the own fields, as Instantiate copies them
  // Applies `fieldCopies` to the declaring type's part of two objects of this type.
  void (*copyOwnFields)(const TypeInfo& self, const Reflectable& src, Reflectable& dst, CloneContext&) = nullptr;
  std::vector<MethodInfo> methods;
  bool hasUpdate = false, hasLateUpdate = false, hasFixedUpdate = false;
  // Whether the type overrides Awake or OnEnable (true when the override is not visible): an
  // activation that runs neither skips the checks a hook changing the tree needs.
  bool hasAwake = false, hasOnEnable = false;

  bool IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
      if (t == &other) return true;
    return false;
  }
  std::vector<const FieldInfo*> AllFields() const;
  const FieldInfo* FindField(const std::string& n) const;
  const MethodInfo* FindMethod(const std::string& n) const;
};

class TypeRegistry {
 public:
  static void Add(const TypeInfo* t);
  static const TypeInfo* Find(const std::string& name);
  static std::vector<const TypeInfo*> All();
};

}  // namespace engine
