#pragma once
// The dialogue column's views: a line (another character's or the child's own) and the answer
// views under it. Each answer view takes its answer's values before its template is cloned.
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "world/quests/quest_nodes.h"
#include "world/quests/quest_state.h"

namespace world::dialogue {

class DialogReplicaView : public engine::Behaviour {
  KL_COMPONENT(DialogReplicaView, engine::Behaviour)

 public:
  engine::Ref<engine::Image> photo;
  engine::Ref<engine::Text> Replicatext;
  bool MyReplica = false;

  // Fills the line and adds its answer's view under the dialogue content.
  void Init(const quests::ReplicaActionNode& line);
  static void Reflect(engine::Reflector<DialogReplicaView>& r);
};

class EmptyDialogView : public engine::Behaviour, public quests::IAnswerView {
  KL_COMPONENT(EmptyDialogView, engine::Behaviour)

 public:
  int attachedReplica = 0;
  engine::Ref<engine::Button> button;
  void Prepare(const quests::AnswerActionNode& answer) override;
  void OnButton();
  static void Reflect(engine::Reflector<EmptyDialogView>& r);
};

class AnswerReplica : public engine::Behaviour, public quests::IAnswerView {
  KL_COMPONENT(AnswerReplica, engine::Behaviour)

 public:
  engine::Ref<engine::Image> photo;
  engine::Ref<engine::Text> Replicatext1, Replicatext2;
  int attachedReplica1 = 0, attachedReplica2 = 0;
  void Prepare(const quests::AnswerActionNode& answer) override;
  void OnAnswer1CLick();
  void OnAnswer2CLick();
  static void Reflect(engine::Reflector<AnswerReplica>& r);
};

class GetItemView : public engine::Behaviour, public quests::IAnswerView {
  KL_COMPONENT(GetItemView, engine::Behaviour)

 public:
  static constexpr const char* kTaken = "Взято";
  engine::Ref<engine::Text> ReplicaText;
  int Item = 0;  // the item's id
  engine::Ref<engine::Image> Image;
  engine::Ref<engine::Button> Button;
  int count = 0;
  int attachedReplica = 0;
  void Prepare(const quests::AnswerActionNode& answer) override;
  // Takes one piece, once: the button is off afterwards.
  void OnButton();
  static void Reflect(engine::Reflector<GetItemView>& r);
};

class EndDialogView : public engine::Behaviour, public quests::IAnswerView {
  KL_COMPONENT(EndDialogView, engine::Behaviour)

 public:
  void Prepare(const quests::AnswerActionNode&) override {}
  void OnButton();
  static void Reflect(engine::Reflector<EndDialogView>& r);
};

class EndDialogWithUnsetView : public engine::Behaviour, public quests::IAnswerView {
  KL_COMPONENT(EndDialogWithUnsetView, engine::Behaviour)

 public:
  void Prepare(const quests::AnswerActionNode&) override {}
  void OnButton();
  static void Reflect(engine::Reflector<EndDialogWithUnsetView>& r);
};

// "Not me": the reply of an NPC the tracked quest does not need now.
class DefaultReplica : public engine::Behaviour {
  KL_COMPONENT(DefaultReplica, engine::Behaviour)

 public:
  void OnButton();
  static void Reflect(engine::Reflector<DefaultReplica>& r);
};

}  // namespace world::dialogue
