#pragma once
// The in-memory store of named world positions and Euler angles behind the world save file.
// Entries are never removed: every name copied or loaded during the process is saved again.
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/nrbf/dictionaries.h"

namespace world::save {

class SavedTransform {
 public:
  struct MTransform {
    engine::Vector3 position{0, 0, 0};
    engine::Vector3 rotation{0, 0, 0};  // world Euler angles, degrees
    MTransform() = default;
    explicit MTransform(const engine::Transform& t) : position(t.position()), rotation(t.eulerAngles()) {}
    // Elements 0-2 are the position, 3-5 the Euler angles (the caller checks the length).
    explicit MTransform(const std::vector<float>& f) : position(f[0], f[1], f[2]), rotation(f[3], f[4], f[5]) {}
    void SetTo(engine::Transform& t) const;
  };
  using Entry = std::pair<std::string, MTransform>;

  // The store, in insertion order.
  static const std::vector<Entry>& savedTransform();

  static void Copy(const engine::GameObject* object);
  static void Copy(const engine::Transform* transform);
  static void Paste(engine::GameObject* object);
  static void Paste(engine::Transform* transform);
  // Unknown names log an error and give the origin / the identity.
  static engine::Vector3 Position(const std::string& name);
  static engine::Quaternion Rotation(const std::string& name);

  static engine::nrbf::FloatArrayDictionary GetNamedFloatsData();
  // Every value must hold at least six floats (checked by the caller).
  static void SetNamedFloatsData(const engine::nrbf::FloatArrayDictionary& data);
  static std::vector<std::string> GetNamedFloatsString();

  static void Reset();  // empty store, as at start-up

  static constexpr const char* kUnknownName = "You выбрал не записанный объект";
};

}  // namespace world::save
