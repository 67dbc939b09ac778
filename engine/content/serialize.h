/*
 * Turns C++ members into named fields that can be read from JSON, written back and copied, with
 * the code for each field type picked at compile time. A class's Reflect hands its members to a
 * Reflector, and BuildTypeInfo wraps the result in type-erased functions, adds a compact copy plan
 * and registers the type. ReadFields, WriteFields and CopyFields then walk that information, and
 * each field goes through the Serializer of its type, which may call others for elements or nested
 * records. Readers that meet an "#id" queue a fixup holding the address of the value, so
 * containers are given their final place before their elements are read. The fixups must run after
 * the objects exist and while those values and the context are still alive.
 */
#pragma once
// Reflected fields and how each field type reads from content JSON, writes back and copies
// with reference remapping (Instantiate).
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/content/context.h"
#include "engine/core/component.h"
#include "engine/core/curve.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/reflect.h"

namespace engine {

// Left undefined, so a field of an unsupported type fails to compile. A specialization supplies
// static Read, Write and Copy; the second parameter is there for enable_if conditions.
template <class T, class = void>
struct Serializer;

// Optional names for enum values in content files (numbers are always accepted).
template <class E>
struct EnumNames {
  // Null means the enum has no names: Read then refuses text and Write stores the number. A
  // specialization returns a list that must stay alive, as callers use the pointer directly.
  static const std::vector<std::pair<E, const char*>>* Get() { return nullptr; }
};

namespace detail {
// True for an inherited Reflect as well; HasOwnReflect below tells the two cases apart.
template <class T, class = void>
struct HasStaticReflect : std::false_type {};
template <class T>
struct HasStaticReflect<T, std::void_t<decltype(&T::Reflect)>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

// Field types whose Copy is a plain assignment of their bytes: Instantiate copies them as runs.
template <class M>
struct CopiedAsBytes : std::bool_constant<std::is_arithmetic_v<M> || std::is_enum_v<M>> {};
// The types listed here bypass their Serializer's Copy in CopyOwnFields, so a change to such a
// Copy must also remove the entry. Field asserts that they are trivially copyable.
template <> struct CopiedAsBytes<Vector2> : std::true_type {};
template <> struct CopiedAsBytes<Vector3> : std::true_type {};
template <> struct CopiedAsBytes<Vector4> : std::true_type {};
template <> struct CopiedAsBytes<Quaternion> : std::true_type {};
template <> struct CopiedAsBytes<Color> : std::true_type {};
template <> struct CopiedAsBytes<Rect> : std::true_type {};

// Itanium C++ ABI (GCC, Clang): a pointer to a data member holds the member's offset.
template <class M, class T>
uint32_t MemberOffset(M T::*member) {
  // An ABI whose data member pointers have another size stops the build here, before the bits
  // could be misread as an offset.
  static_assert(sizeof(member) == sizeof(std::ptrdiff_t));
  return static_cast<uint32_t>(std::bit_cast<std::ptrdiff_t>(member));
}

// Gives the Copy of each field type one common signature, so that a plain function pointer fits in
// FieldCopy. Both addresses must point to live M objects, because Copy may assign to what dst
// already holds.
template <class M>
void CopyValue(const void* src, void* dst, CloneContext& c) {
  Serializer<M>::Copy(*static_cast<const M*>(src), *static_cast<M*>(dst), c);
}

// Copies T's own fields by its plan: byte runs and plain calls, no function objects.
template <class T>
void CopyOwnFields(const TypeInfo& self, const Reflectable& src, Reflectable& dst, CloneContext& c) {
  // The cast to T comes before the cast to bytes because the offsets count from the start of T,
  // and the Reflectable base may sit at another address inside it.
  const char* s = reinterpret_cast<const char*>(&static_cast<const T&>(src));
  char* d = reinterpret_cast<char*>(&static_cast<T&>(dst));
  // An entry without a copy function is a byte run that may span several fields. Fields of base
  // classes are not in this plan; they belong to the base's own TypeInfo.
  for (const FieldCopy& f : self.fieldCopies) {
    if (f.copy)
      f.copy(s + f.offset, d + f.offset, c);
    else
      std::memcpy(d + f.offset, s + f.offset, f.size);
  }
}

template <class T>
struct HasOwnReflect {
  // Compares the types of the two functions. An own Reflect takes Reflector<T>&, while an
  // inherited one still takes the base's Reflector, so both pointers then have the same type and
  // the value is false. Without this, a class adding no fields would try to register its base's
  // fields as its own.
  static constexpr bool value = [] {
    if constexpr (!HasStaticReflect<T>::value) {
      return false;
    } else if constexpr (requires { typename T::Base; }) {
      if constexpr (HasStaticReflect<typename T::Base>::value)
        return !std::is_same_v<decltype(&T::Reflect), decltype(&T::Base::Reflect)>;
      else
        return true;
    } else {
      return true;
    }
  }();
};
}  // namespace detail

// Collects a type's fields and methods.
template <class T>
class Reflector {
 public:
  // One field, still typed by its owner T. Plain records use these functions directly; for
  // reflected classes BuildTypeInfo wraps them to take a Reflectable.
  struct TypedField {
    std::string name;
    std::function<void(T&, const Json&, ReadContext&)> read;
    std::function<void(const T&, Json&, WriteContext&)> write;
    std::function<void(const T&, T&, CloneContext&)> copy;
    FieldCopy plain;  // the same copy for Instantiate's plan
  };

  // The order of the Field calls matters: it is the order of reading and copying, and plain
  // members can share a byte run only if they are listed in the order they lie in memory.
  template <class M>
  Reflector& Field(const char* name, M T::*member) {
    FieldCopy plain{detail::MemberOffset(member), static_cast<uint32_t>(sizeof(M)), nullptr};
    // A null copy function is the mark for a byte copy, which both BuildTypeInfo and CopyOwnFields
    // test.
    if constexpr (!detail::CopiedAsBytes<M>::value) plain.copy = &detail::CopyValue<M>;
    static_assert(!detail::CopiedAsBytes<M>::value || std::is_trivially_copyable_v<M>);
    fields.push_back({name,
                      [member](T& o, const Json& j, ReadContext& c) { Serializer<M>::Read(o.*member, j, c); },
                      [member](const T& o, Json& j, WriteContext& c) { Serializer<M>::Write(o.*member, j, c); },
                      [member](const T& s, T& d, CloneContext& c) { Serializer<M>::Copy(s.*member, d.*member, c); },
                      plain});
    return *this;
  }

  // The JSON argument is ignored here. The unchecked cast relies on the object being a T, which
  // holds for the pairs FindBoundMethod returns.
  Reflector& Method(const char* name, void (T::*fn)()) {
    methods.push_back({name, [fn](Reflectable& o, const Json&) { (static_cast<T&>(o).*fn)(); }});
    return *this;
  }
  template <class A>
  Reflector& Method(const char* name, void (T::*fn)(A)) {
    using V = std::remove_cvref_t<A>;
    // Conversion happens at each call, not when the content is loaded, so an argument of the wrong
    // kind shows up when the event fires.
    methods.push_back({name, [fn](Reflectable& o, const Json& arg) {
                         // Value-initialized so that a call without an argument still passes
                         // something defined: a method taking an int receives 0.
                         V v{};
                         ReadContext c;
                         c.file = "event argument";
                         if (!arg.is_null()) Serializer<V>::Read(v, arg, c);
                         (static_cast<T&>(o).*fn)(v);
                       }});
    return *this;
  }

  std::vector<TypedField> fields;
  std::vector<MethodInfo> methods;
};

// Reads the fields of a reflected value from a JSON object; unknown members are refused.
void CheckKnownMembers(const Json& j, const std::vector<std::string>& known, ReadContext& c);

// Must run once per type: info is a static that the loop below appends to, so a second call would
// list each field twice.
template <class T>
const TypeInfo& BuildTypeInfo(const char* name) {
  static TypeInfo info;
  info.name = name;
  // Asking for the base's type information builds it first, so the chain is complete before this
  // type is registered.
  if constexpr (requires { T::Base::StaticType(); }) info.base = &T::Base::StaticType();
  // An abstract type, or one without a default constructor, keeps create and make empty. The
  // record reader tests create before using it.
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
    info.create = []() -> std::unique_ptr<Reflectable> { return std::make_unique<T>(); };
    info.make = []() -> Reflectable* { return new T(); };
  }
  if constexpr (std::is_base_of_v<Component, T>) {
    // The type of &T::Update names the class that declares it. If that is still Component, nothing
    // overrides the hook; an override in a class between Component and T counts as well. Unlike
    // Awake and OnEnable below, these three hooks must be accessible from here.
    info.hasUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    info.hasLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    info.hasFixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
    // A type may keep its hooks private: then it is taken to have them.
    if constexpr (requires { &T::Awake; })
      info.hasAwake = !std::is_same_v<decltype(&T::Awake), void (Component::*)()>;
    else
      info.hasAwake = true;
    if constexpr (requires { &T::OnEnable; })
      info.hasOnEnable = !std::is_same_v<decltype(&T::OnEnable), void (Component::*)()>;
    else
      info.hasOnEnable = true;
  }
  // Takes in T's own fields alone. Inherited ones are reached through info.base, and adding them
  // here would make a walk over the chain handle them twice.
  if constexpr (detail::HasOwnReflect<T>::value) {
    Reflector<T> r;
    T::Reflect(r);
    // Builds the named fields and the copy plan side by side. A float at offset 16 followed by a
    // Vector3 of 12 bytes at offset 20 gives one run at 16 of 16 bytes, as 16 + 4 = 20. A bool at
    // 32 followed by a float at 36 stays two runs, since 33 is not 36, so padding is not copied. A
    // field with its own copy function also ends a run.
    for (auto& f : r.fields) {
      FieldInfo fi;
      fi.name = f.name;
      fi.read = [rd = f.read](Reflectable& o, const Json& j, ReadContext& c) { rd(static_cast<T&>(o), j, c); };
      fi.write = [wr = f.write](const Reflectable& o, Json& j, WriteContext& c) { wr(static_cast<const T&>(o), j, c); };
      fi.copy = [cp = f.copy](const Reflectable& s, Reflectable& d, CloneContext& c) {
        cp(static_cast<const T&>(s), static_cast<T&>(d), c);
      };
      info.fields.push_back(std::move(fi));
      // Neighbouring plain fields are copied as one run.
      if (!info.fieldCopies.empty() && !f.plain.copy && !info.fieldCopies.back().copy &&
          info.fieldCopies.back().offset + info.fieldCopies.back().size == f.plain.offset)
        info.fieldCopies.back().size += f.plain.size;
      else
        info.fieldCopies.push_back(f.plain);
    }
    if (!info.fieldCopies.empty()) info.copyOwnFields = &detail::CopyOwnFields<T>;
    info.methods = std::move(r.methods);
  }
  // Registered last, so that a lookup by name finds the fields, methods and base already filled
  // in.
  TypeRegistry::Add(&info);
  return info;
}

// Reads every reflected field present in `j` into `o` (of dynamic type `type`).
void ReadFields(Reflectable& o, const TypeInfo& type, const Json& j, ReadContext& c,
                const std::vector<std::string>& reserved);
void WriteFields(const Reflectable& o, const TypeInfo& type, Json& j, WriteContext& c);
// Both objects must be of the given type or derive from it, because the field functions cast
// without a check. Base fields are copied before derived ones.
void CopyFields(const Reflectable& src, Reflectable& dst, const TypeInfo& type, CloneContext& c);

// ---- Field types ----

template <>
struct Serializer<bool> {
  // Numbers are refused, so 0 and 1 do not stand for false and true.
  static void Read(bool& v, const Json& j, ReadContext& c) {
    if (!j.is_boolean()) c.Fail("expected true or false");
    v = j.get<bool>();
  }
  static void Write(const bool& v, Json& j, WriteContext&) { j = v; }
  static void Copy(const bool& s, bool& d, CloneContext&) { d = s; }
};

template <class T>
struct Serializer<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  static void Read(T& v, const Json& j, ReadContext& c) {
    if (!j.is_number()) c.Fail("expected a number");
    // The test is on how the number is stored, not its value: 2.0 is refused for an int field,
    // while a float field accepts 2.
    if constexpr (std::is_integral_v<T>) {
      if (!j.is_number_integer()) c.Fail("expected a whole number");
    }
    v = j.get<T>();
  }
  static void Write(const T& v, Json& j, WriteContext&) { j = v; }
  static void Copy(const T& s, T& d, CloneContext&) { d = s; }
};

template <class T>
struct Serializer<T, std::enable_if_t<std::is_enum_v<T>>> {
  static void Read(T& v, const Json& j, ReadContext& c) {
    if (j.is_number_integer()) {
      v = static_cast<T>(j.get<int64_t>());
      return;
    }
    // Names must match exactly, including case. An enum without a name list ends in the same
    // "unknown value" error.
    if (j.is_string()) {
      if (const auto* names = EnumNames<T>::Get()) {
        for (const auto& [val, n] : *names)
          if (j.get<std::string>() == n) {
            v = val;
            return;
          }
      }
      c.Fail("unknown value \"" + j.get<std::string>() + "\"");
    }
    c.Fail("expected a number or a value name");
  }
  // A value missing from the name list falls back to its number, which Read accepts, so it
  // survives a round trip.
  static void Write(const T& v, Json& j, WriteContext&) {
    if (const auto* names = EnumNames<T>::Get()) {
      for (const auto& [val, n] : *names)
        if (val == v) {
          j = n;
          return;
        }
    }
    j = static_cast<int64_t>(v);
  }
  static void Copy(const T& s, T& d, CloneContext&) { d = s; }
};

template <>
struct Serializer<std::string> {
  static void Read(std::string& v, const Json& j, ReadContext& c) {
    if (j.is_null()) {
      v.clear();
      return;
    }
    if (!j.is_string()) c.Fail("expected a text");
    v = j.get<std::string>();
  }
  static void Write(const std::string& v, Json& j, WriteContext&) { j = v; }
  static void Copy(const std::string& s, std::string& d, CloneContext&) { d = s; }
};

namespace detail {
void ReadFloats(float* out, size_t n, const Json& j, ReadContext& c);
}

template <>
struct Serializer<Vector2> {
  // Filling from &v.x relies on x and y being adjacent floats; the other vectors, Rect and the
  // four-number Color do the same with their members.
  static void Read(Vector2& v, const Json& j, ReadContext& c) { detail::ReadFloats(&v.x, 2, j, c); }
  static void Write(const Vector2& v, Json& j, WriteContext&) { j = Json::array({v.x, v.y}); }
  static void Copy(const Vector2& s, Vector2& d, CloneContext&) { d = s; }
};
template <>
struct Serializer<Vector3> {
  static void Read(Vector3& v, const Json& j, ReadContext& c) { detail::ReadFloats(&v.x, 3, j, c); }
  static void Write(const Vector3& v, Json& j, WriteContext&) { j = Json::array({v.x, v.y, v.z}); }
  static void Copy(const Vector3& s, Vector3& d, CloneContext&) { d = s; }
};
template <>
struct Serializer<Vector4> {
  static void Read(Vector4& v, const Json& j, ReadContext& c) { detail::ReadFloats(&v.x, 4, j, c); }
  static void Write(const Vector4& v, Json& j, WriteContext&) { j = Json::array({v.x, v.y, v.z, v.w}); }
  static void Copy(const Vector4& s, Vector4& d, CloneContext&) { d = s; }
};
template <>
struct Serializer<Quaternion> {  // [x, y, z, w]
  // The file order is x, y, z, w but the constructor takes w first, hence the temporary array: [0,
  // 0, 0, 1] becomes Quaternion(1, 0, 0, 0).
  static void Read(Quaternion& v, const Json& j, ReadContext& c) {
    float f[4];
    detail::ReadFloats(f, 4, j, c);
    v = Quaternion(f[3], f[0], f[1], f[2]);
  }
  static void Write(const Quaternion& v, Json& j, WriteContext&) { j = Json::array({v.x, v.y, v.z, v.w}); }
  static void Copy(const Quaternion& s, Quaternion& d, CloneContext&) { d = s; }
};
template <>
struct Serializer<Color> {  // [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA"
  static void Read(Color& v, const Json& j, ReadContext& c);
  static void Write(const Color& v, Json& j, WriteContext&) { j = Json::array({v.r, v.g, v.b, v.a}); }
  static void Copy(const Color& s, Color& d, CloneContext&) { d = s; }
};
template <>
struct Serializer<Rect> {  // [x, y, width, height]
  static void Read(Rect& v, const Json& j, ReadContext& c) { detail::ReadFloats(&v.x, 4, j, c); }
  static void Write(const Rect& v, Json& j, WriteContext&) { j = Json::array({v.x, v.y, v.width, v.height}); }
  static void Copy(const Rect& s, Rect& d, CloneContext&) { d = s; }
};
template <>
struct Serializer<AnimationCurve> {  // [[time, value, inTangent, outTangent], ...]
  static void Read(AnimationCurve& v, const Json& j, ReadContext& c);
  static void Write(const AnimationCurve& v, Json& j, WriteContext&);
  static void Copy(const AnimationCurve& s, AnimationCurve& d, CloneContext&) { d = s; }
};

template <class T>
struct Serializer<std::vector<T>> {
  static void Read(std::vector<T>& v, const Json& j, ReadContext& c) {
    if (j.is_null()) {
      v.clear();
      return;
    }
    if (!j.is_array()) c.Fail("expected a list");
    // Cleared before resizing so that the elements start fresh. Otherwise a record with an absent
    // field would keep the value of the element that was there before.
    v.clear();
    v.resize(j.size());  // sized first: fix-ups keep pointers into the elements
    for (size_t i = 0; i < j.size(); ++i) {
      FieldScope s(c, "[" + std::to_string(i) + "]");
      Serializer<T>::Read(v[i], j[i], c);
    }
  }
  static void Write(const std::vector<T>& v, Json& j, WriteContext& c) {
    j = Json::array();
    for (const auto& e : v) {
      Json x;
      Serializer<T>::Write(e, x, c);
      j.push_back(std::move(x));
    }
  }
  // The source and destination must be different vectors, as clearing d first would empty s. New
  // elements are made before copying, so nothing of the old ones remains.
  static void Copy(const std::vector<T>& s, std::vector<T>& d, CloneContext& c) {
    d.clear();
    d.resize(s.size());
    for (size_t i = 0; i < s.size(); ++i) Serializer<T>::Copy(s[i], d[i], c);
  }
};

template <class T>
struct Serializer<std::optional<T>> {
  static void Read(std::optional<T>& v, const Json& j, ReadContext& c) {
    if (j.is_null()) {
      v.reset();
      return;
    }
    // The value is created in place before it is read, so a fixup queued by the inner reader
    // points at its final address.
    v.emplace();
    Serializer<T>::Read(*v, j, c);
  }
  static void Write(const std::optional<T>& v, Json& j, WriteContext& c) {
    if (!v) {
      j = nullptr;
      return;
    }
    Serializer<T>::Write(*v, j, c);
  }
  static void Copy(const std::optional<T>& s, std::optional<T>& d, CloneContext& c) {
    if (!s) {
      d.reset();
      return;
    }
    d.emplace();
    Serializer<T>::Copy(*s, *d, c);
  }
};

template <class T>
struct Serializer<std::map<std::string, T>> {
  // Unlike a list, null is refused here. Map nodes do not move when later keys are inserted, so
  // fixups may hold pointers to the values while the loop goes on.
  static void Read(std::map<std::string, T>& v, const Json& j, ReadContext& c) {
    if (!j.is_object()) c.Fail("expected an object");
    v.clear();
    for (auto it = j.begin(); it != j.end(); ++it) {
      FieldScope s(c, it.key());
      Serializer<T>::Read(v[it.key()], it.value(), c);
    }
  }
  static void Write(const std::map<std::string, T>& v, Json& j, WriteContext& c) {
    j = Json::object();
    for (const auto& [k, e] : v) Serializer<T>::Write(e, j[k], c);
  }
  static void Copy(const std::map<std::string, T>& s, std::map<std::string, T>& d, CloneContext& c) {
    d.clear();
    for (const auto& [k, e] : s) Serializer<T>::Copy(e, d[k], c);
  }
};

// Plain records: any non-engine type with a static Reflect.
template <class T>
struct Serializer<T, std::enable_if_t<detail::HasStaticReflect<T>::value && !std::is_base_of_v<Reflectable, T>>> {
  // Reflect runs once per record type, on first use, and the list is shared by Read, Write and
  // Copy.
  static const Reflector<T>& Fields() {
    static const Reflector<T> r = [] {
      Reflector<T> x;
      T::Reflect(x);
      return x;
    }();
    return r;
  }
  // Follows the rules of ReadFields for a type without TypeInfo: an absent field keeps its value
  // and an unknown one is refused.
  static void Read(T& v, const Json& j, ReadContext& c) {
    if (!j.is_object()) c.Fail("expected an object");
    std::vector<std::string> known;
    for (const auto& f : Fields().fields) {
      known.push_back(f.name);
      auto it = j.find(f.name);
      if (it == j.end()) continue;
      FieldScope s(c, f.name);
      f.read(v, *it, c);
    }
    CheckKnownMembers(j, known, c);
  }
  static void Write(const T& v, Json& j, WriteContext& c) {
    j = Json::object();
    for (const auto& f : Fields().fields) f.write(v, j[f.name], c);
  }
  static void Copy(const T& s, T& d, CloneContext& c) {
    for (const auto& f : Fields().fields) f.copy(s, d, c);
  }
};

// Polymorphic records by pointer, tagged with "$type".
template <class T>
struct Serializer<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Record, T>>> {
  static void Read(std::shared_ptr<T>& v, const Json& j, ReadContext& c) {
    if (j.is_null()) {
      v.reset();
      return;
    }
    if (!j.is_object() || !j.contains("$type") || !j["$type"].is_string()) c.Fail("expected an object with \"$type\"");
    std::string tn = j["$type"].get<std::string>();
    // The IsA test is what makes the static_cast below valid, since the name comes from the file
    // and could belong to an unrelated type.
    const TypeInfo* t = TypeRegistry::Find(tn);
    if (!t || !t->IsA(T::StaticType()) || !t->create) c.Fail("unknown record type \"" + tn + "\"");
    std::unique_ptr<Reflectable> made = t->create();
    // "$type" is passed as reserved, or the check for unknown members would refuse it. The record
    // already lives on the heap, so fixups into it stay valid when v takes it over; if reading
    // throws, made frees it and v is unchanged.
    ReadFields(*made, *t, j, c, {"$type"});
    v.reset(static_cast<T*>(made.release()));
  }
  static void Write(const std::shared_ptr<T>& v, Json& j, WriteContext& c) {
    if (!v) {
      j = nullptr;
      return;
    }
    const TypeInfo* t = v->GetTypeInfo();
    j = Json::object();
    j["$type"] = t->name;
    WriteFields(*v, *t, j, c);
  }
  // Makes a deep copy of the object's actual type, so a derived record keeps its own fields. Two
  // pointers that share one record in the source get separate records in the copy.
  static void Copy(const std::shared_ptr<T>& s, std::shared_ptr<T>& d, CloneContext& c) {
    if (!s) {
      d.reset();
      return;
    }
    const TypeInfo* t = s->GetTypeInfo();
    std::unique_ptr<Reflectable> made = t->create();
    CopyFields(*s, *made, *t, c);
    d.reset(static_cast<T*>(made.release()));
  }
};

// The component and method a persistent call reaches: on the target itself, or on the first
// component of a target game object that has it.
std::pair<Reflectable*, const MethodInfo*> FindBoundMethod(Object* target, const std::string& method);

namespace detail {
// Resolves an "#id" reference: a component of type `want` on the named object, the object
// itself, or the named component.
Object* ResolveReference(const std::string& id, const TypeInfo* want, bool wantGameObject, ReadContext& c);
std::string WriteReference(const Object* o, WriteContext& c);
}  // namespace detail

template <class T>
struct Serializer<Ref<T>> {
  // Null when T has no StaticType; references are then checked by dynamic_cast alone.
  static const TypeInfo* Want() {
    if constexpr (requires { T::StaticType(); }) return &T::StaticType();
    return nullptr;
  }
  static void Read(Ref<T>& v, const Json& j, ReadContext& c) {
    if (j.is_null()) {
      v.reset();
      return;
    }
    if (!j.is_string()) c.Fail("expected a reference (\"#id\" or a resource path)");
    std::string s = j.get<std::string>();
    if (!s.empty() && s[0] == '#') {
      // The location is saved as text now because the enclosing FieldScopes are gone by the time
      // the fixup runs.
      std::string where = c.Where();
      // Deferred because the named object may come later in the file. The lambda keeps references
      // to v and c, so neither may move or be destroyed before it runs.
      c.fixups.push_back([&v, s, where, &c]() {
        Object* o = detail::ResolveReference(s.substr(1), Want(), std::is_same_v<T, GameObject>, c);
        T* t = dynamic_cast<T*>(o);
        if (!t) throw ContentError(where + ": reference " + s + " is not a " + (Want() ? Want()->name : "matching object"));
        v = t;
      });
      return;
    }
    // A resource path is resolved at once, unlike an "#id". An empty string also takes this route,
    // while null clears the reference.
    if (!c.loadAsset) c.Fail("resource references are not available here");
    Object* o = c.loadAsset(s, Want());
    T* t = dynamic_cast<T*>(o);
    if (!t) c.Fail("missing resource \"" + s + "\"");
    v = t;
  }
  static void Write(const Ref<T>& v, Json& j, WriteContext& c) {
    std::string s = detail::WriteReference(v.get(), c);
    if (s.empty())
      j = nullptr;
    else
      j = s;
  }
  // The source pointer goes through the context's Map before it is stored, and a result that is
  // not a T becomes null.
  static void Copy(const Ref<T>& s, Ref<T>& d, CloneContext& c) {
    T* src = s.get();
    d = src ? dynamic_cast<T*>(c.Map(src)) : nullptr;
  }
};

template <class... A>
struct Serializer<Event<A...>> {  // [{"target": "#id", "method": "Name", "argument": value}]
  static void Read(Event<A...>& v, const Json& j, ReadContext& c) {
    if (!j.is_array()) c.Fail("expected a list of calls");
    v.persistent.clear();
    // Sized before the loop because the fixups below keep the address of each call and of its
    // target.
    v.persistent.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      FieldScope s(c, "[" + std::to_string(i) + "]");
      const Json& e = j[i];
      if (!e.is_object() || !e.contains("target") || !e.contains("method") || !e["method"].is_string())
        c.Fail("a call needs \"target\" and \"method\"");
      CheckKnownMembers(e, {"target", "method", "argument"}, c);
      PersistentCall& call = v.persistent[i];
      call.method = e["method"].get<std::string>();
      call.argument = e.contains("argument") ? e["argument"] : Json();
      {
        FieldScope t(c, "target");
        Serializer<Ref<Object>>::Read(call.target, e["target"], c);
      }
      std::string where = c.Where();
      // Queued after the target's own fixup, so with fixups run in order an "#id" target is
      // already set when its method is looked up. A misspelled method then fails at load instead
      // of logging a warning when the event fires.
      c.fixups.push_back([&call, where]() {
        if (!FindBoundMethod(call.target.get(), call.method).first)
          throw ContentError(where + ": no method \"" + call.method + "\" on the target");
      });
    }
  }
  static void Write(const Event<A...>& v, Json& j, WriteContext& c) {
    j = Json::array();
    for (const auto& call : v.persistent) {
      Json e = Json::object();
      Serializer<Ref<Object>>::Write(call.target, e["target"], c);
      e["method"] = call.method;
      // Left out when null, which Read restores as a null argument.
      if (!call.argument.is_null()) e["argument"] = call.argument;
      j.push_back(std::move(e));
    }
  }
  // The assignment first brings over the source's targets, and the loop then replaces each one
  // with its mapped object, so that the copy does not call into the original.
  static void Copy(const Event<A...>& s, Event<A...>& d, CloneContext& c) {
    d.persistent = s.persistent;
    for (auto& call : d.persistent) {
      Object* t = call.target.get();
      call.target = t ? c.Map(t) : nullptr;
    }
  }
};

}  // namespace engine
