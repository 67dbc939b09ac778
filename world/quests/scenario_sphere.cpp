/*
 * Runs a quest state's start actions one at a time once the child has entered the trigger, and its
 * end actions in one pass in EndPhase. StartAction advances the counter and runs one action, which
 * may call StartAction again to go on or WarningMessage to rewind. Leaving the trigger rewinds the
 * counter, removes the warning on show and makes a pending start lapse.
 */
#include "world/quests/scenario_sphere.h"

#include "engine/async/awaitables.h"
#include "engine/content/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider_3d.h"
#include "world/input_camera/projectionist.h"
#include "world/quests/character_control.h"
#include "world/quests/dialog_hub.h"
#include "world/save/handler.h"

namespace world::quests {

KL_REGISTER(ScenarioSphere)

namespace {
const bool kResetHook = [] {
  engine::Runtime::AddResetHook([] { ScenarioSphere::Instance() = nullptr; });
  return true;
}();
}  // namespace

// The tag may sit on an ancestor, so a collider on a child object of the person counts too.
bool IsPerson(const engine::GameObject* g) {
  for (; g; g = g->parent())
    if (g->CompareTag("Person")) return true;
  return false;
}

engine::Ref<ScenarioSphere>& ScenarioSphere::Instance() {
  static engine::Ref<ScenarioSphere> instance;
  return instance;
}

void ScenarioSphere::Reflect(engine::Reflector<ScenarioSphere>& r) {
  r.Field("State", &ScenarioSphere::State).Field("MessagePrefab", &ScenarioSphere::MessagePrefab);
}

void ScenarioSphere::Awake() { Instance() = this; }

void ScenarioSphere::OnTriggerEnter(engine::Collider* other) {
  if (!other) return;
  engine::GameObject* who = other->gameObject();
  Cancell = false;
  // The giver is the parent of the object tagged ActiveNPC, not the tagged object itself.
  if (who->CompareTag("ActiveNPC") && who->parent()) NPC = who->parent();
  if (!IsPerson(who)) return;  // only the child's entry runs the actions
  // An exit during the wait raises exits_: a routine begun at 2 finds 3 and starts nothing, even
  // if the child has come back and a second routine is waiting.
  const uint64_t seen = exits_;
  StartRoutine([this, seen]() -> engine::Task<void> {
    ScenarioSphere* self = this;
    // With a giver present the actions wait until the talk has begun; with none there is nothing
    // to wait for.
    co_await engine::WaitUntil([self] { return !self->NPC || save::Handler::inTalk(); });
    if (exits_ == seen) StartAction();
  });
}

void ScenarioSphere::OnTriggerExit(engine::Collider* other) {
  if (!other || !IsPerson(other->gameObject())) return;
  counter = 0;
  Cancell = true;
  ++exits_;
  if (engine::GameObject* shown = shown_.get()) engine::Destroy(shown);
  shown_ = nullptr;
}

void ScenarioSphere::StartAction() {
  QuestState* state = State.get();
  if (!state || counter < 0 || static_cast<size_t>(counter) >= state->StartTechnicalActions.size()) return;
  // Copying the shared pointer keeps the action alive through its own call, even if that call
  // replaces State.
  std::shared_ptr<TechnicalActionNode> action = state->StartTechnicalActions[static_cast<size_t>(counter)];
  // Must precede Action, which may call StartAction again: the first action runs from counter 0
  // and its nested call then sees 1 instead of repeating it.
  ++counter;
  if (action) action->Action();
}

void ScenarioSphere::WarningMessage() {
  // The next StartAction begins at the first action, so checks that passed before are made again.
  counter = 0;
  if (engine::GameObject* old = shown_.get()) engine::Destroy(old);
  shown_ = nullptr;
  IDialogHub* hub = IDialogHub::Instance().get();
  engine::GameObject* tmpl = MessagePrefab.get();
  if (!hub || !tmpl) {
    engine::Log::Error("ScenarioSphere: no warning to show or no dialogue to show it in");
    return;
  }
  shown_ = engine::Instantiate(tmpl, hub->DialogPanel());
}

const ReplicaActionNode* ScenarioSphere::GetNode(int n) const {
  QuestState* state = State.get();
  // An answer may lead past the last line; null tells the caller that there is no such line.
  if (!state || n < 0 || static_cast<size_t>(n) >= state->Replicas().size()) return nullptr;
  return &state->Replicas()[static_cast<size_t>(n)];
}

void ScenarioSphere::SetUpNPC() {
  if (IDialogHub* hub = IDialogHub::Instance().get()) hub->RestartDialogue();
}

bool ScenarioSphere::StartDialogImmideatly() {
  engine::GameObject* npc = NPC.get();
  CharacterControl* control = npc ? npc->GetComponent<CharacterControl>() : nullptr;
  if (!control) {
    engine::Log::Error("Не найден NPC");
    return false;
  }
  if (input_camera::Projectionist* cam = input_camera::Projectionist::Instance().get()) cam->StartTalk(control->talkRules);
  control->StartDialog();
  return true;
}

void ScenarioSphere::EndPhase() {
  QuestState* state = State.get();
  if (!state) return;
  const auto actions = state->EndTechnicalActions;  // an action may replace this sphere
  for (const auto& a : actions)
    if (a) a->Action();
}

}  // namespace world::quests
