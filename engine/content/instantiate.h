#pragma once
// Instantiate: a deep copy of a template or a live object in its current state. Reflected fields
// are copied; references to objects and components inside the copied tree point into the copy,
// references outside it stay. An active copy is awake before Instantiate returns.
#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace engine {

// At the root of the active scene, with the original's local placement.
GameObject* Instantiate(const GameObject* original);
// Under `parent`; `worldPositionStays` keeps the original's world placement instead of its local one.
GameObject* Instantiate(const GameObject* original, GameObject* parent, bool worldPositionStays = false);
GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        GameObject* parent = nullptr);

// A component template gives back the matching component of the copy.
template <class T>
  requires std::is_base_of_v<Component, T>
T* Instantiate(const T* original, GameObject* parent = nullptr, bool worldPositionStays = false);

namespace detail {
// A copy not yet in any scene (no lifecycle has run), for content files that place a template.
std::unique_ptr<GameObject> CloneDetached(const GameObject* original);
// Copies `original` and reports, through `map`, where one of its components ended up.
GameObject* InstantiateWithMap(const GameObject* original, GameObject* parent, bool worldPositionStays,
                               const Vector3* position, const Quaternion* rotation, const Component* find,
                               Component** found);
}  // namespace detail

template <class T>
  requires std::is_base_of_v<Component, T>
T* Instantiate(const T* original, GameObject* parent, bool worldPositionStays) {
  if (!original) return nullptr;
  Component* found = nullptr;
  detail::InstantiateWithMap(original->gameObject(), parent, worldPositionStays, nullptr, nullptr, original, &found);
  return dynamic_cast<T*>(found);
}

}  // namespace engine
