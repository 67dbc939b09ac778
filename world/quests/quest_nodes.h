#pragma once
// The parts of a line that decide what the child can press under it (answers), and the steps a
// state runs before and after its dialogue (technical actions).
#include <string>

#include "app/launcher/lesson_data.h"
#include "core/localization/localized_string.h"
#include "engine/content/serialize.h"
#include "engine/core/game_object.h"

namespace world::quests {

class AnswerActionNode;

// The view component of an answer template takes the answer's values before it is cloned.
class IAnswerView {
 public:
  virtual ~IAnswerView() = default;
  virtual void Prepare(const AnswerActionNode& answer) = 0;
};

class AnswerActionNode : public engine::Record {
  KL_RECORD(AnswerActionNode, engine::Record)

 public:
  // Loads the answer's view template, writes this answer's values into it and returns it (the
  // dialogue clones it); null (logged) when the template is missing.
  virtual engine::GameObject* Init() const;
  virtual const char* TemplatePath() const = 0;
};

class NodeWithAttachedReplica : public AnswerActionNode {
  KL_RECORD(NodeWithAttachedReplica, AnswerActionNode)

 public:
  int attachedReplica = 0;  // the line shown after this answer
  static void Reflect(engine::Reflector<NodeWithAttachedReplica>& r);
};

// A continue button.
class EmptyDialogNode : public NodeWithAttachedReplica {
  KL_RECORD(EmptyDialogNode, NodeWithAttachedReplica)

 public:
  EmptyDialogNode() = default;
  // Continues to the line after a new line added to a state of `lineCount` lines.
  explicit EmptyDialogNode(int lineCount) { attachedReplica = lineCount + 1; }
  const char* TemplatePath() const override { return "EmptyAnswer"; }
};

// Two replies, each leading to its own line.
class DialogNode : public NodeWithAttachedReplica {
  KL_RECORD(DialogNode, NodeWithAttachedReplica)

 public:
  int attachedReplica2 = 0;
  core::localization::LocalizedString cachedLocalizedString, cachedLocalizedString2;
  int Text = 0, Text2 = 0;
  const char* TemplatePath() const override { return "RightReplicaWithTwoAns2"; }
  static void Reflect(engine::Reflector<DialogNode>& r);
};

// Takes one piece of an item into the quest inventory.
class GetItemFromQuest : public NodeWithAttachedReplica {
  KL_RECORD(GetItemFromQuest, NodeWithAttachedReplica)

 public:
  int ItemDatabaseId = 0;  // the item's id in the inventory; 0 = none
  int Count = 1;           // authoring data: a press takes one piece
  core::localization::LocalizedString itemTitle;
  engine::Ref<engine::Sprite> itemIcon;
  const char* TemplatePath() const override { return "ObjectAnswer"; }
  static void Reflect(engine::Reflector<GetItemFromQuest>& r);
};

// Starts a lesson (the tracked quest advances first).
class OpenMiniGame : public AnswerActionNode {
  KL_RECORD(OpenMiniGame, AnswerActionNode)

 public:
  engine::Ref<app::launcher::LessonData> lessonData;
  engine::GameObject* Init() const override;
  const char* TemplatePath() const override { return "MiniGameAnswer"; }
  static void Reflect(engine::Reflector<OpenMiniGame>& r);
};

// Ends the dialogue and runs the state's end actions.
class CloseDialog : public AnswerActionNode {
  KL_RECORD(CloseDialog, AnswerActionNode)

 public:
  const char* TemplatePath() const override { return "EndDialogAnswer"; }
};

// Ends the dialogue and drops the quest.
class UnsetQuest : public AnswerActionNode {
  KL_RECORD(UnsetQuest, AnswerActionNode)

 public:
  const char* TemplatePath() const override { return "EndDialogWithUnsetView"; }
};

class TechnicalActionNode : public engine::Record {
  KL_RECORD(TechnicalActionNode, engine::Record)

 public:
  int SubId = 0;
  // Actions that finish by themselves go on with the sphere's next start action.
  virtual void Action() = 0;
};

// Restarts the dialogue at line 0, then goes on.
class SetUpDialog : public TechnicalActionNode {
  KL_RECORD(SetUpDialog, TechnicalActionNode)

 public:
  void Action() override;
};

class NextState : public TechnicalActionNode {
  KL_RECORD(NextState, TechnicalActionNode)

 public:
  void Action() override;
};

class EndQuest : public TechnicalActionNode {
  KL_RECORD(EndQuest, TechnicalActionNode)

 public:
  void Action() override;
};

// Opens the dialogue with the giver standing in the sphere, then goes on.
class StartDialogImmidiately : public TechnicalActionNode {
  KL_RECORD(StartDialogImmidiately, TechnicalActionNode)

 public:
  void Action() override;
};

// Kept for the data; gives nothing.
class GiveReward : public TechnicalActionNode {
  KL_RECORD(GiveReward, TechnicalActionNode)

 public:
  int coins = 0;
  void Action() override {}
  static void Reflect(engine::Reflector<GiveReward>& r);
};

// Goes on only while the inventories hold enough of the item; else the sphere's warning.
class CheckInventoryActionNode : public TechnicalActionNode {
  KL_RECORD(CheckInventoryActionNode, TechnicalActionNode)

 public:
  int ItemDatabaseId = 0;  // 0 = none, which never passes
  int Count = 1;
  void Action() override;
  static void Reflect(engine::Reflector<CheckInventoryActionNode>& r);
};

// Goes on only right after the lesson was played with points; else a reminder that opens it.
class CheckMiniGame : public TechnicalActionNode {
  KL_RECORD(CheckMiniGame, TechnicalActionNode)

 public:
  static constexpr const char* kExerciseIdKey = "exerciseId";
  engine::Ref<app::launcher::LessonData> lessonData;
  core::localization::LocalizedString localized;  // the reminder's text
  void Action() override;
  static void Reflect(engine::Reflector<CheckMiniGame>& r);
};

}  // namespace world::quests
