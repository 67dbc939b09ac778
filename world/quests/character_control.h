#pragma once
// A town NPC: its talk button walks the child to the talk point in front of it, saves the world,
// frames the talk and opens what it offers, or the quest dialogue while a quest is tracked.
#include <memory>

#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/events/mouse_messages.h"
#include "engine/render/camera.h"
#include "world/input_camera/projectionist.h"
#include "world/quests/talk_data.h"

namespace world::quests {

class CharacterControl : public engine::Behaviour {
  KL_COMPONENT(CharacterControl, engine::Behaviour)

 public:
  static constexpr const char* kDefaultReplyPath = "DefReplicaToast";
  std::shared_ptr<TalkData> Talk;
  engine::Vector3 talkPoint{0.2f, 0, 3};
  input_camera::Projectionist::TalkRules talkRules;
  engine::Ref<engine::GameObject> player;

  static engine::GameObject* DefaultPref();
  void Start() override;
  void StartTalk();
  void StartDialog();
  // Where the child stands to talk: the talk point turned with the NPC, at the child's height.
  engine::Vector3 TalkPosition() const;
  static void Reflect(engine::Reflector<CharacterControl>& r);

 private:
  engine::Task<void> Talking();
};

// The talk button above an NPC's head.
class CharacterInteractionButton : public engine::Behaviour, public engine::IMouseMessages {
  KL_COMPONENT(CharacterInteractionButton, engine::Behaviour)

 public:
  engine::Ref<CharacterControl> parent;
  engine::Ref<engine::Camera> MainCamera;

  void Start() override;
  void Update() override;
  void OnMouseDown() override;
  static void Reflect(engine::Reflector<CharacterInteractionButton>&) {}
};

}  // namespace world::quests
