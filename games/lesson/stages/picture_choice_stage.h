#pragma once
// What the picture-choice stages share: a localized instruction, option sprites whose mark is
// their own tint (white unmarked, green marked) and whose picture is their first child's, a pool
// to draw them from, the stage's own confirm button, and a completion gate: a check completes
// the runner's current stage only when it is of the checking class and its start animations
// have ended.
#include <string>
#include <vector>

#include "core/localization/localized_database.h"
#include "core/localization/localized_text.h"
#include "engine/content/assets.h"
#include "engine/core/math.h"
#include "engine/events/mouse_messages.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "frameworks/stages/mini_game_stage.h"

namespace games::lesson::stages {

class PictureChoiceStage : public frameworks::stages::MiniGameStage {
  KL_COMPONENT(PictureChoiceStage, frameworks::stages::MiniGameStage)

 public:
  static constexpr engine::Color Marked = engine::Color::green();
  static constexpr engine::Color Unmarked = engine::Color::white();

  engine::Ref<core::localization::LocalizedDatabase> _localizedDatabase;
  int _localizedStringId = 0;
  engine::Ref<core::localization::LocalizedTextV2> _textV2;
  engine::Ref<engine::Button> _confirmButton;
  std::vector<engine::Ref<engine::SpriteRenderer>> _buttons;  // the options
  std::vector<engine::Ref<engine::SpriteRenderer>> _items;    // their pictures; the first children when not set
  std::vector<engine::Ref<engine::Sprite>> _spritesItems;     // the pool
  engine::Ref<engine::Sprite> _correctSprite;
  engine::Ref<engine::Sprite> _imageOnSceneSprite;  // the question picture, when the stage has one
  engine::Ref<engine::SpriteRenderer> _imageOnScene;
  std::string _selected;
  unsigned _countGreen = 0;

  void Awake() override;

  // The confirm button's press: judges, then completes the stage through the gate.
  virtual void Checker();
  void OnLevelComplete(bool status) { OnStageCompleted(status); }
  void ActivityConfirmButton(bool status);

  // The option `pressed` (one of _buttons) was pressed.
  virtual void OnMouseButton(engine::SpriteRenderer* /*pressed*/) {}

  static bool IsMarked(const engine::SpriteRenderer* option) { return option && option->color == Marked; }
  static bool IsUnmarked(const engine::SpriteRenderer* option) { return option && option->color == Unmarked; }
  static void Tint(engine::SpriteRenderer* option, engine::Color c) {
    if (option) option->color = c;
  }
  static std::string NameOf(const engine::Ref<engine::Sprite>& s) { return s ? s->name() : std::string(); }
  // The picture shown on option i.
  std::string PictureName(size_t i) const;
  int IndexOf(const engine::SpriteRenderer* option) const;

  static void Reflect(engine::Reflector<PictureChoiceStage>& r);

 protected:
  // The member's own set-up at wake, after the options are known.
  virtual void Setup() {}
  virtual bool Judge() { return false; }
  // Completes the runner's current stage with `result` when it is of this stage's class and
  // takes input; false when the check is refused.
  bool CompleteThroughGate(bool result);
  // Option i shows pool[draw[i]] (a distinct draw the size of the options).
  void PutButtonSprite(const std::vector<engine::Ref<engine::Sprite>>& pool);
  void PutImageOnScene();
  void AddListenerOnConfirmButton();
  // Single marking: the pressed option green, the others white, confirm on.
  void MarkOnly(engine::SpriteRenderer* pressed);
  // Counted marking up to `required`; confirm on exactly at the count.
  void CountedMark(engine::SpriteRenderer* pressed, unsigned required);
};

// An option's press handler: takes its own sprite renderer at wake and forwards a press.
class StageOptionButton : public engine::Behaviour, public engine::IMouseMessages {
  KL_COMPONENT(StageOptionButton, engine::Behaviour)

 public:
  engine::Ref<engine::SpriteRenderer> _buttonSpriteRenderer;
  void Awake() override;
  void OnMouseDown() override;
  static void Reflect(engine::Reflector<StageOptionButton>&) {}

 protected:
  // The stage the press goes to (through its class's last-woken reference).
  virtual PictureChoiceStage* Stage() const = 0;
};

// The object named "Game Stages" carries the pool two stage classes share.
class ItemsSprites : public engine::Behaviour {
  KL_COMPONENT(ItemsSprites, engine::Behaviour)

 public:
  std::vector<engine::Ref<engine::Sprite>> _itemsSprites;
  const std::vector<engine::Ref<engine::Sprite>>& GetItems() const { return _itemsSprites; }
  // The pool on the object "Game Stages"; empty (logged) when there is none.
  static std::vector<engine::Ref<engine::Sprite>> SharedPool(const std::string& who);
  static void Reflect(engine::Reflector<ItemsSprites>& r);
};

}  // namespace games::lesson::stages
