#pragma once
// Declaring reflected types:
//
//   class Spinner : public engine::Behaviour {
//     KL_COMPONENT(Spinner, engine::Behaviour)
//    public:
//     float speed = 90;
//     static void Reflect(engine::Reflector<Spinner>& r) { r.Field("speed", &Spinner::speed); }
//   };
//   KL_REGISTER(Spinner)   // in the .cpp: lets content files name the type
//
// Reflected fields are the serialized state: content files read them, Instantiate copies them.
#include <string>
#include <type_traits>

#include "engine/core/type_info.h"

namespace engine {

template <class T>
class Reflector;

template <class T>
const TypeInfo& BuildTypeInfo(const char* name);  // defined in engine/content/serialize.h

// Base of polymorphic records: values stored by pointer and written with a "$type" tag.
class Record : public Reflectable {};

}  // namespace engine

// Inside the class body. B is the direct reflected base (engine::Component for plain components).
#define KL_TYPE_COMMON(T, B)                                                         \
 public:                                                                             \
  using Base = B;                                                                    \
  static const ::engine::TypeInfo& StaticType() {                                    \
    static const ::engine::TypeInfo& info = ::engine::BuildTypeInfo<T>(#T);          \
    return info;                                                                     \
  }                                                                                  \
  const ::engine::TypeInfo* GetTypeInfo() const override { return &StaticType(); }   \
                                                                                     \
 private:

#define KL_COMPONENT(T, B) KL_TYPE_COMMON(T, B)
#define KL_ASSET(T, B) KL_TYPE_COMMON(T, B)
#define KL_RECORD(T, B) KL_TYPE_COMMON(T, B)

#define KL_REGISTER_CAT2(a, b) a##b
#define KL_REGISTER_CAT(a, b) KL_REGISTER_CAT2(a, b)
// At namespace scope in one .cpp per type.
#define KL_REGISTER(T) \
  static const ::engine::TypeInfo& KL_REGISTER_CAT(kl_registered_, __COUNTER__) = T::StaticType();
