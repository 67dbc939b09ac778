#pragma once
// A counting-down reveal: one piece shows each second while a text counts down, then the end
// objects swap. Registered as "TaskHideTimer": the media player's HideTimer keeps its name.
#include <vector>

#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/text_mesh_3d.h"

namespace games::tasks::additional {

class HideTimer : public engine::Behaviour {
 public:
  using Base = engine::Behaviour;
  static const engine::TypeInfo& StaticType() {
    static const engine::TypeInfo& info = engine::BuildTypeInfo<HideTimer>("TaskHideTimer");
    return info;
  }
  const engine::TypeInfo* GetTypeInfo() const override { return &StaticType(); }

  std::vector<engine::Ref<engine::GameObject>> pieces;
  engine::Ref<engine::TextMesh3D> seconds;
  std::vector<engine::Ref<engine::GameObject>> disable;
  std::vector<engine::Ref<engine::GameObject>> enable;

  void Awake() override;
  void Start() override;
  void OnDisable() override;

  static void Reflect(engine::Reflector<HideTimer>& r);

 private:
  void Count(int n);
};

}  // namespace games::tasks::additional
