#include "world/dialogue/quest_connected.h"

#include "engine/content/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "world/dialogue/cutted_world_launcher.h"
#include "world/quests/scenario_sphere.h"

namespace world::dialogue {

KL_REGISTER(QuestConnected)

namespace {
// Clears the shared reference on a runtime reset, so it does not keep naming a cursor from before
// it.
const bool kResetHook = [] {
  engine::Runtime::AddResetHook([] { QuestConnected::Instance() = nullptr; });
  return true;
}();

void DestroyChildren(engine::GameObject* parent) {
  if (!parent) return;
  for (const auto& child : parent->children()) engine::Destroy(child.get());
}
}  // namespace

engine::Ref<QuestConnected>& QuestConnected::Instance() {
  static engine::Ref<QuestConnected> instance;
  return instance;
}

void QuestConnected::Awake() { Instance() = this; }

void QuestConnected::SetInstance() {
  if (CuttedWorldLauncher* hub = CuttedWorldLauncher::Instance().get()) DestroyChildren(hub->DialogContent.get());
  CurrentNode = 0;
  NewNode();
}

void QuestConnected::NewNode() {
  engine::Log::Info("here");
  CuttedWorldLauncher* hub = CuttedWorldLauncher::Instance().get();
  quests::ScenarioSphere* sphere = quests::ScenarioSphere::Instance().get();
  // No sphere and no such line both give null, and both close the dialogue.
  const quests::ReplicaActionNode* line = sphere ? sphere->GetNode(CurrentNode) : nullptr;
  if (!hub) {
    engine::Log::Error("QuestConnected: no dialogue hub");
    return;
  }
  if (!line) {
    // An answer that leads past the state's lines: the dialogue ends here, the state does not.
    engine::Log::Errorf("QuestConnected: the state has no line {}; the dialogue closes", CurrentNode);
    hub->CloseDialog();
    return;
  }
  // Set before the template check, so it can name a line whose view was not made.
  shownNode = CurrentNode;
  DialogReplicaView* tmpl = line->ReplicaOfAnotherCharacter ? hub->Replicaprefab.get() : hub->MyReplicaprefab.get();
  engine::GameObject* content = hub->DialogContent.get();
  if (!tmpl || !content) {
    engine::Log::Error("QuestConnected: no line template or dialogue content");
    return;
  }
  DialogReplicaView* view = engine::Instantiate(tmpl, content);
  Replica = view;
  if (view) view->Init(*line);
}

}  // namespace world::dialogue
