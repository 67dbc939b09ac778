#pragma once
// A pool of inactive copies per template name, reused last in, first out. Fresh copies are named
// exactly like their template so that they find their list again.
#include <list>
#include <map>
#include <string>

#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace world::town {

class PoolManager {
 public:
  static void init(engine::Transform* container);
  static engine::GameObject* Get(engine::GameObject* prefab);
  static void Put(engine::GameObject* object);
  static std::map<std::string, std::list<engine::Ref<engine::GameObject>>>& poolsDictionary();
  static engine::Ref<engine::Transform>& deactivatedObjectsParent();
};

// The pool's container in the scene.
class PoolInit : public engine::Behaviour {
  KL_COMPONENT(PoolInit, engine::Behaviour)

 public:
  void Start() override { PoolManager::init(transform()); }
  static void Reflect(engine::Reflector<PoolInit>&) {}
};

}  // namespace world::town
