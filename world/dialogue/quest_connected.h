#pragma once
// The dialogue cursor: shows line after line of the current sphere's state in the dialogue
// column; the answer views set the next line and call NewNode.
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "world/dialogue/dialog_views.h"

namespace world::dialogue {

class QuestConnected : public engine::Behaviour {
  KL_COMPONENT(QuestConnected, engine::Behaviour)

 public:
  static engine::Ref<QuestConnected>& Instance();
  int CurrentNode = 0;
  int shownNode = -1;  // the line shown last
  engine::Ref<DialogReplicaView> Replica;

  void Awake() override;
  void SetInstance();
  // A line that does not exist closes the dialogue (logged) instead of showing nothing.
  void NewNode();
  static void Reflect(engine::Reflector<QuestConnected>&) {}
};

}  // namespace world::dialogue
