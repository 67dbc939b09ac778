/*
 * Runs a talk with a town character from the tap to the opened dialogue. The button passes the
 * press to its parent CharacterControl, whose routine sends the child walking, saves the world,
 * frames the camera and then branches. While a quest is tracked StartDialog opens the hub,
 * otherwise the character's own Talk runs. References are checked at each step, so a missing
 * child, camera or hub skips that step only.
 */
#include "world/quests/character_control.h"

#include "engine/content/instantiate.h"
#include "engine/content/resources.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "world/input_camera/tap_to_go.h"
#include "world/quests/dialog_hub.h"
#include "world/quests/scenario_sphere.h"
#include "world/quests/tracking_quest.h"
#include "world/save/handler.h"
#include "world/save/saven_load.h"

namespace world::quests {

KL_REGISTER(CharacterControl)
KL_REGISTER(CharacterInteractionButton)

void CharacterControl::Reflect(engine::Reflector<CharacterControl>& r) {
  r.Field("Talk", &CharacterControl::Talk).Field("talkPoint", &CharacterControl::talkPoint).Field(
      "talkRules", &CharacterControl::talkRules);
  r.Method("StartTalk", &CharacterControl::StartTalk);
}

engine::GameObject* CharacterControl::DefaultPref() {
  return engine::Resources::Load<engine::GameObject>(kDefaultReplyPath);
}

void CharacterControl::Start() { player = engine::GameObject::FindWithTag("Person"); }

engine::Vector3 CharacterControl::TalkPosition() const {
  // The offset turns with the character. For one at (10, 0, 5) with talkPoint (0.2, 0, 3), no
  // rotation gives (10.2, 0, 8) and a half turn about the vertical gives (9.8, 0, 2). The height
  // is then replaced by the child's, if there is one.
  engine::Vector3 p = transform()->position() + transform()->rotation() * talkPoint;
  if (engine::GameObject* child = player.get()) p.y = child->transform()->position().y;
  return p;
}

void CharacterControl::StartTalk() {
  StartRoutine([this] { return Talking(); });
}

engine::Task<void> CharacterControl::Talking() {
  engine::Log::Info("Tap");
  // Start may have run before the child existed, so the search is repeated at the first talk that
  // needs it.
  if (!player) player = engine::GameObject::FindWithTag("Person");
  engine::GameObject* child = player.get();
  if (child) {
    if (auto* walker = child->GetComponent<input_camera::TapToGo>()) {
      // The arrival callback can run after either object is gone, so it captures engine references
      // and tests them instead of keeping raw pointers.
      engine::Ref<input_camera::TapToGo> w = walker;
      engine::Ref<engine::Transform> me = transform();
      // The walk is not awaited: saving, camera framing and dialogue go ahead without waiting for
      // the child to arrive.
      walker->GoToPointandRotate(TalkPosition(), [w, me] {
        if (w && me) w->RotatetotheAim(me.get());
      }).Forget();
    }
  }
  try {
    co_await save::SavenLoad::SaveData();
  } catch (const std::exception& e) {
    // The talk goes on: only where the child stood is not kept.
    engine::Log::Errorf("CharacterControl: the world was not saved before the talk: {}", e.what());
  }
  if (input_camera::Projectionist* cam = input_camera::Projectionist::Instance().get()) cam->StartTalk(talkRules);
  if (TrackingQuest::hasquest)
    StartDialog();
  else if (Talk)
    Talk->Talk();
}

void CharacterControl::StartDialog() {
  IDialogHub* hub = IDialogHub::Instance().get();
  if (!hub) return;
  // Gives null both for a missing Talk and for one that is not a QuestTalk; either way the default
  // reply is used below.
  auto* quest = dynamic_cast<QuestTalk*>(Talk.get());
  ScenarioSphere* sphere = ScenarioSphere::Instance().get();
  QuestState* state = sphere ? sphere->State.get() : nullptr;
  CharacterQuestsData* wanted = state ? state->Character.get() : nullptr;
  CharacterQuestsData* mine = quest ? quest->character.get() : nullptr;
  // A gap on either side counts as a mismatch, including no sphere or no current state. Characters
  // are compared by CharacterName and not by record, so two records of the same giver match.
  if (!mine || !wanted || mine->CharacterName != wanted->CharacterName) {
    // Not the one the quest needs now.
    if (engine::GameObject* reply = DefaultPref())
      engine::Instantiate(reply, hub->DialogPanel());
    else
      engine::Log::Errorf("CharacterControl: the default reply \"{}\" is missing", kDefaultReplyPath);
  }
  // Reached on both paths; a match differs only in that no default reply is placed in the panel.
  hub->ActivateDialog();
}

void CharacterInteractionButton::Start() {
  save::Handler::AddButton(gameObject());
  engine::GameObject* up = gameObject()->parent();
  // A button whose parent object has no CharacterControl keeps a null parent, and OnMouseDown then
  // ignores its presses.
  parent = up ? up->GetComponent<CharacterControl>() : nullptr;
  MainCamera = engine::Camera::main();
}

void CharacterInteractionButton::Update() {
  // The camera is looked up once in Start; if it stops resolving, the button keeps its last
  // orientation.
  if (engine::Camera* cam = MainCamera.get()) transform()->LookAt(cam->transform()->position());
}

void CharacterInteractionButton::OnMouseDown() {
  // Fingers that land together pinch or turn the camera: the one on the button asks for no talk.
  if (engine::Input::touchCount() > 1) return;
  CharacterControl* p = parent.get();
  if (!p) return;
  // Reached only by a press that will start a talk; multi-touch and parentless buttons have
  // returned already.
  save::Handler::ReleaseBelongsToButton();
  p->StartTalk();
}

}  // namespace world::quests
