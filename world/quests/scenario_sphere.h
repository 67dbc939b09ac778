#pragma once
// The trigger at the current state's giver. The child walking in runs the state's start actions
// one after another; with the giver inside, only once a talk has locked the world. Leaving
// cancels a pending start, resets the chain and removes a shown warning.
#include <cstdint>

#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/physics/collision_listener_3d.h"
#include "world/quests/quest_state.h"

namespace world::quests {

class ScenarioSphere : public engine::Behaviour, public engine::ICollisionListener3D {
  KL_COMPONENT(ScenarioSphere, engine::Behaviour)

 public:
  static engine::Ref<ScenarioSphere>& Instance();

  engine::Ref<engine::GameObject> NPC;
  engine::Ref<QuestState> State;
  engine::Ref<engine::GameObject> MessagePrefab;  // the warning template to show
  int counter = 0;
  bool Cancell = false;

  void Awake() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

  void StartAction();
  void WarningMessage();
  // Line n of the state, or null when there is none.
  const ReplicaActionNode* GetNode(int n) const;
  void SetUpNPC();
  // False (logged) when no giver stands in the sphere: the chain stops.
  bool StartDialogImmideatly();
  void EndPhase();

  engine::GameObject* ShownMessage() const { return shown_.get(); }
  static void Reflect(engine::Reflector<ScenarioSphere>& r);

 private:
  // The shown warning apart from its template, so that a second warning clones the template.
  engine::Ref<engine::GameObject> shown_;
  // Each entry waits with the exit count it saw; any exit of the child cancels every wait
  // begun before it, and a later entry of someone else cannot undo that.
  uint64_t exits_ = 0;
};

// The child's character, or anything under it, carries the tag "Person".
bool IsPerson(const engine::GameObject* g);

}  // namespace world::quests
