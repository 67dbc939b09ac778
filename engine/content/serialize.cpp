/*
 * Moves reflected field values between content JSON and live objects, and finds and runs the
 * methods that event calls name. ReadFields fills an object at once but queues checks in the
 * context's fixups, where the header's readers also queue "#id" references for ResolveReference to
 * look up later. FindBoundMethod serves both ends of an event call: the check during loading and
 * InvokePersistentCall at run time.
 */
#include "engine/content/serialize.h"

#include <algorithm>
#include <cstdio>

#include "engine/content/content_check.h"
#include "engine/content/resources.h"
#include "engine/core/log.h"

namespace engine {

void CheckKnownMembers(const Json& j, const std::vector<std::string>& known, ReadContext& c) {
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (std::find(known.begin(), known.end(), it.key()) == known.end()) c.Fail("unknown field \"" + it.key() + "\"");
  }
}

// A field missing from j keeps the value o already has, so defaults come from construction. Both o
// and type must outlive the fixups, as the queued check holds references to them.
void ReadFields(Reflectable& o, const TypeInfo& type, const Json& j, ReadContext& c,
                const std::vector<std::string>& reserved) {
  if (!j.is_object()) c.Fail("expected an object");
  std::vector<std::string> known = reserved;
  for (const FieldInfo* f : type.AllFields()) {
    known.push_back(f->name);
    auto it = j.find(f->name);
    if (it == j.end()) continue;
    FieldScope s(c, f->name);
    f->read(o, *it, c);
  }
  CheckKnownMembers(j, known, c);
  // Once the whole file is built: a check may look at the object's children and references.
  if (ContentChecks::Has(type)) c.fixups.push_back([&o, &type, where = c.Where()] { ContentChecks::Run(o, type, where); });
}

void WriteFields(const Reflectable& o, const TypeInfo& type, Json& j, WriteContext& c) {
  for (const FieldInfo* f : type.AllFields()) f->write(o, j[f->name], c);
}

namespace {
// Base fields first, as AllFields lists them, without building the list on every copy.
void CopyChain(const Reflectable& src, Reflectable& dst, const TypeInfo* type, CloneContext& c) {
  if (!type) return;
  CopyChain(src, dst, type->base, c);
  for (const FieldInfo& f : type->fields) f.copy(src, dst, c);
}
}  // namespace

void CopyFields(const Reflectable& src, Reflectable& dst, const TypeInfo& type, CloneContext& c) {
  CopyChain(src, dst, &type, c);
}

namespace detail {

// The length must match exactly: with n at 3, a list of 2 or 4 is refused. Callers may pass the
// first member of a struct, which relies on n floats lying in a row there.
void ReadFloats(float* out, size_t n, const Json& j, ReadContext& c) {
  if (!j.is_array() || j.size() != n) c.Fail("expected a list of " + std::to_string(n) + " numbers");
  for (size_t i = 0; i < n; ++i) {
    if (!j[i].is_number()) c.Fail("expected a list of " + std::to_string(n) + " numbers");
    out[i] = j[i].get<float>();
  }
}

// The id comes without its '#'. If a component type is wanted and the id names a game object, the
// result is that component on it, or null for the caller's cast to report.
Object* ResolveReference(const std::string& id, const TypeInfo* want, bool wantGameObject, ReadContext& c) {
  Object* o = c.resolveId ? c.resolveId(id) : nullptr;
  if (!o) throw ContentError(c.file + ": no object or component with id \"" + id + "\"");
  if (wantGameObject) {
    if (auto* comp = dynamic_cast<Component*>(o)) return comp->gameObject();
    return o;
  }
  if (want && want->IsA(Component::StaticType())) {
    if (auto* g = dynamic_cast<GameObject*>(o)) return g->GetComponentByType(*want);
  }
  return o;
}

std::string WriteReference(const Object* o, WriteContext& c) {
  if (!o) return "";
  // An id from the context wins over a resource path. An object with neither ends up as "", which
  // the Ref writer stores as null.
  if (c.idOf) {
    std::string id = c.idOf(o);
    if (!id.empty()) return "#" + id;
  }
  return Resources::PathOf(o);
}

}  // namespace detail

void Serializer<Color>::Read(Color& v, const Json& j, ReadContext& c) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    unsigned r = 0, g = 0, b = 0, a = 255;
    // The size tests refuse trailing text that sscanf would ignore. "#FF8000" gives r 255, g 128,
    // b 0 and leaves a at 255, so the colour is about (1, 0.5, 0, 1).
    bool ok = (s.size() == 7 && std::sscanf(s.c_str(), "#%2x%2x%2x", &r, &g, &b) == 3) ||
              (s.size() == 9 && std::sscanf(s.c_str(), "#%2x%2x%2x%2x", &r, &g, &b, &a) == 4);
    if (!ok) c.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    v = Color(static_cast<float>(r) / 255.f, static_cast<float>(g) / 255.f, static_cast<float>(b) / 255.f,
              static_cast<float>(a) / 255.f);
    return;
  }
  if (j.is_array() && j.size() == 3) {
    float f[3];
    detail::ReadFloats(f, 3, j, c);
    v = Color(f[0], f[1], f[2], 1);
    return;
  }
  detail::ReadFloats(&v.r, 4, j, c);
}

void Serializer<AnimationCurve>::Read(AnimationCurve& v, const Json& j, ReadContext& c) {
  if (!j.is_array()) c.Fail("expected a list of keys [time, value, inTangent, outTangent]");
  std::vector<Keyframe> keys;
  for (size_t i = 0; i < j.size(); ++i) {
    FieldScope s(c, "[" + std::to_string(i) + "]");
    const Json& k = j[i];
    if (!k.is_array() || (k.size() != 2 && k.size() != 4)) c.Fail("a key is [time, value] or [time, value, in, out]");
    Keyframe kf;
    // Zeroed because a two-number key fills just the first half: [0.5, 2] becomes time 0.5, value
    // 2 and both tangents 0.
    float f[4] = {0, 0, 0, 0};
    detail::ReadFloats(f, k.size(), k, c);
    kf.time = f[0];
    kf.value = f[1];
    kf.inTangent = f[2];
    kf.outTangent = f[3];
    keys.push_back(kf);
  }
  v = AnimationCurve(std::move(keys));
}

void Serializer<AnimationCurve>::Write(const AnimationCurve& v, Json& j, WriteContext&) {
  j = Json::array();
  for (const auto& k : v.keys()) j.push_back(Json::array({k.time, k.value, k.inTangent, k.outTangent}));
}

// The two halves of the result are both set or both null, so a caller may test either one. On a
// game object, the first component in list order that has the method wins.
std::pair<Reflectable*, const MethodInfo*> FindBoundMethod(Object* target, const std::string& method) {
  if (!target) return {nullptr, nullptr};
  if (auto* g = dynamic_cast<GameObject*>(target)) {
    for (const auto& comp : g->components()) {
      const TypeInfo* t = comp->GetTypeInfo();
      if (const MethodInfo* m = t ? t->FindMethod(method) : nullptr) return {comp.get(), m};
    }
    return {nullptr, nullptr};
  }
  const TypeInfo* t = target->GetTypeInfo();
  const MethodInfo* m = t ? t->FindMethod(method) : nullptr;
  return {m ? target : nullptr, m};
}

void InvokePersistentCall(const PersistentCall& call) {
  Object* target = call.target.get();
  if (!target) {
    Log::Warning("Event call to " + call.method + ": the target is missing");
    return;
  }
  auto [self, m] = FindBoundMethod(target, call.method);
  if (!m) {
    Log::Warning("Event call: no method " + call.method + " on " + target->name());
    return;
  }
  // The argument is converted inside invoke, so a std::exception from that conversion is logged
  // here just like one from the method itself.
  try {
    m->invoke(*self, call.argument);
  } catch (const std::exception& e) {
    Log::Error("Exception in event call " + call.method + ": " + e.what());
  }
}

}  // namespace engine
