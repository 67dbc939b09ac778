/*
 * Holds the name-to-type map and answers lookups along a type's base chain. The registry stores
 * bare pointers, so a registered TypeInfo must outlive its use.
 */
#include "engine/core/type_info.h"

#include <algorithm>

namespace engine {
namespace {
std::map<std::string, const TypeInfo*>& Types() {
  // Built on the first call, so types registered during static initialisation find it ready
  // whatever the file order.
  static std::map<std::string, const TypeInfo*> types;
  return types;
}
}  // namespace

// Collects the chain from derived to root, then reads it backwards: base fields come before
// derived ones.
std::vector<const FieldInfo*> TypeInfo::AllFields() const {
  std::vector<const TypeInfo*> chain;
  for (const TypeInfo* t = this; t; t = t->base) chain.push_back(t);
  std::vector<const FieldInfo*> out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    for (const auto& f : (*it)->fields) out.push_back(&f);
  return out;
}

// Starts at the most derived type, so a field there hides a base field of the same name.
const FieldInfo* TypeInfo::FindField(const std::string& n) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const auto& f : t->fields)
      if (f.name == n) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(const std::string& n) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const auto& m : t->methods)
      if (m.name == n) return &m;
  return nullptr;
}

void TypeRegistry::Add(const TypeInfo* t) { Types()[t->name] = t; }

const TypeInfo* TypeRegistry::Find(const std::string& name) {
  auto& m = Types();
  auto it = m.find(name);
  return it == m.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
  std::vector<const TypeInfo*> out;
  for (auto& [k, v] : Types()) out.push_back(v);
  return out;
}

}  // namespace engine
