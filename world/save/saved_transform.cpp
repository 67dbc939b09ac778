/*
 * Keeps named places in one process-wide list and converts them to and from live transforms,
 * arrays of six floats and text. Copy files a transform under its object name, and Paste, Position
 * and Rotation look it up by that name, so two objects of one name share one entry. The save code
 * fills the list through SetNamedFloatsData and reads it through GetNamedFloatsData.
 */
#include "world/save/saved_transform.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace world::save {
namespace {

std::vector<SavedTransform::Entry>& Store() {
  static std::vector<SavedTransform::Entry> store;
  return store;
}

// A linear search giving the first match. The pointer leads into the vector, so it must not be
// kept across an insertion or a replacement of the store.
SavedTransform::MTransform* FindEntry(const std::string& name) {
  auto& s = Store();
  auto it = std::find_if(s.begin(), s.end(), [&](const auto& e) { return e.first == name; });
  return it == s.end() ? nullptr : &it->second;
}

// A known name is overwritten in place and keeps its position in the order; only a new name is
// appended.
void Put(const std::string& name, const SavedTransform::MTransform& m) {
  if (auto* e = FindEntry(name)) {
    *e = m;
  } else {
    Store().emplace_back(name, m);
  }
}

const bool kResetRegistered = (engine::Runtime::AddResetHook([] { SavedTransform::Reset(); }), true);

}  // namespace

void SavedTransform::MTransform::SetTo(engine::Transform& t) const {
  t.setPosition(position);
  t.setRotation(engine::EulerToQuaternion(rotation));
}

const std::vector<SavedTransform::Entry>& SavedTransform::savedTransform() { return Store(); }

void SavedTransform::Copy(const engine::GameObject* object) {
  if (object != nullptr) Copy(object->transform());
}

void SavedTransform::Copy(const engine::Transform* transform) {
  // Null is accepted quietly, which lets the save pass a camera rig that was never set.
  if (transform == nullptr || transform->IsDestroyed()) return;
  Put(transform->name(), MTransform(*transform));
}

void SavedTransform::Paste(engine::GameObject* object) {
  if (object != nullptr) Paste(object->transform());
}

void SavedTransform::Paste(engine::Transform* transform) {
  if (transform == nullptr || transform->IsDestroyed()) return;
  const MTransform* m = FindEntry(transform->name());
  // The transform is left where it was when its name is unknown.
  if (m == nullptr) {
    engine::Log::Error(kUnknownName);
    return;
  }
  m->SetTo(*transform);
}

engine::Vector3 SavedTransform::Position(const std::string& name) {
  const MTransform* m = FindEntry(name);
  if (m == nullptr) {
    engine::Log::Error(kUnknownName);
    return {0, 0, 0};
  }
  return m->position;
}

engine::Quaternion SavedTransform::Rotation(const std::string& name) {
  const MTransform* m = FindEntry(name);
  if (m == nullptr) {
    engine::Log::Error(kUnknownName);
    return {1, 0, 0, 0};
  }
  return engine::EulerToQuaternion(m->rotation);
}

engine::nrbf::FloatArrayDictionary SavedTransform::GetNamedFloatsData() {
  engine::nrbf::FloatArrayDictionary d;
  for (const auto& [name, m] : Store()) {
    // The layout MTransform reads back: a place (1, 2, 3) turned by (0, 90, 0) becomes {1, 2, 3,
    // 0, 90, 0}.
    d.entries.emplace_back(name, std::vector<float>{m.position.x, m.position.y, m.position.z, m.rotation.x,
                                                    m.rotation.y, m.rotation.z});
  }
  d.version = static_cast<int32_t>(d.entries.size());  // a new dictionary: one change per insertion
  return d;
}

void SavedTransform::SetNamedFloatsData(const engine::nrbf::FloatArrayDictionary& data) {
  // Built in full before it replaces the store, so names that the data lacks are gone afterwards
  // and the order becomes that of the data.
  std::vector<Entry> fresh;
  fresh.reserve(data.entries.size());
  for (const auto& [name, f] : data.entries) fresh.emplace_back(name, MTransform(f));
  Store() = std::move(fresh);
}

std::vector<std::string> SavedTransform::GetNamedFloatsString() {
  std::vector<std::string> out;
  for (const auto& [name, m] : Store()) {
    out.push_back(fmt::format("{} {} {} {} {} {} {}", name, m.position.x, m.position.y, m.position.z, m.rotation.x,
                              m.rotation.y, m.rotation.z));
  }
  return out;
}

void SavedTransform::Reset() { Store().clear(); }

}  // namespace world::save
