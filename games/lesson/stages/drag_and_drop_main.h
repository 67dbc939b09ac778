#pragma once
// The drag-and-drop stages: the child drags picture elements onto target slots. The stage pairs
// each target with an element picture, scatters those over random elements, fills the rest with
// extra pictures, and counts the occupied targets and those holding their own element; once all
// are occupied its confirm button comes on. DragAndDropMain2 judges without the target count,
// and StaticElements shows the element pictures in order as a pattern to repeat. The elements
// serve either stage class.
#include <vector>

#include "core/localization/localized_database.h"
#include "core/localization/localized_text.h"
#include "engine/content/assets.h"
#include "engine/core/transform.h"
#include "engine/events/mouse_messages.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "frameworks/stages/mini_game_stage.h"

namespace games::lesson::stages {

class DragElement;

class DragAndDropMain : public frameworks::stages::MiniGameStage {
  KL_COMPONENT(DragAndDropMain, frameworks::stages::MiniGameStage)

 public:
  engine::Ref<core::localization::LocalizedDatabase> _localizedDatabase;
  int _localizedStringId = 0;
  engine::Ref<core::localization::LocalizedTextV2> _textV2;
  engine::Ref<engine::Button> _confirmButton;
  std::vector<engine::Ref<engine::SpriteRenderer>> _targets;
  std::vector<engine::Ref<engine::Sprite>> _targetSprites;
  std::vector<engine::Ref<engine::SpriteRenderer>> _elements;
  std::vector<engine::Ref<engine::Sprite>> _elementSprites;  // one per target first, then the extras
  std::vector<engine::Ref<DragElement>> dragAndDropElements;
  int _employedTargets = 0;
  int _correctlyDelivered = 0;

  void Awake() override;

  std::vector<engine::Ref<engine::Sprite>> GetElementsSprites() const { return _elementSprites; }
  int GetTargetCount() const { return static_cast<int>(_targets.size()); }
  int GetEmployedTargets() const { return _employedTargets; }
  void SetEmployedTargets(int addCount);
  // Adds; taking one away from none leaves none.
  void SetCorrectlyDelivered(int addCorrect);
  std::vector<engine::Ref<engine::Transform>> GetTargets() const;
  void ActivityConfirmButton(bool status);
  // The confirm button's press.
  void Checker();
  virtual bool AnswerChecker() const;
  void OnLevelComplete(bool status) { OnStageCompleted(status); }

  static void Reflect(engine::Reflector<DragAndDropMain>& r);
};

class DragAndDropMain2 : public DragAndDropMain {
  KL_COMPONENT(DragAndDropMain2, DragAndDropMain)

 public:
  bool AnswerChecker() const override { return _employedTargets == _correctlyDelivered; }
  static void Reflect(engine::Reflector<DragAndDropMain2>&) {}
};

class DragElement : public engine::Behaviour, public engine::IMouseMessages {
  KL_COMPONENT(DragElement, engine::Behaviour)

 public:
  static constexpr float SamePlace = 0.00001f;

  float DragSuccessDistance = 1.2f;
  engine::Ref<DragAndDropMain> _dragAndDropMain;
  std::vector<engine::Ref<engine::Transform>> _dragTargets;
  engine::Vector2 originalPosition{0};
  engine::Ref<engine::GameObject> _originalParent;
  engine::Ref<engine::Sprite> _correctTargetSprite;  // none for an extra element
  bool canBeDragged = false;
  engine::Vector3 screenPoint{0};
  engine::Vector3 offset{0};

  void Awake() override;
  void SetCorrectTarget(const engine::Ref<engine::Sprite>& correctTargetSprite) { _correctTargetSprite = correctTargetSprite; }
  void OnMouseDown() override;
  void OnMouseDrag() override;
  void OnMouseUp() override;

  static void Reflect(engine::Reflector<DragElement>& r);

 private:
  static bool StartAnimationsEnded();
  engine::Vector3 PointerWorld() const;
  // The target's picture is the one this element belongs to.
  bool Belongs(const engine::Transform* target) const;
};

class StaticElements : public engine::Behaviour {
  KL_COMPONENT(StaticElements, engine::Behaviour)

 public:
  std::vector<engine::Ref<engine::SpriteRenderer>> _items;
  std::vector<engine::Ref<engine::Sprite>> _itemsSprite;
  void Awake() override;
  static void Reflect(engine::Reflector<StaticElements>&) {}
};

}  // namespace games::lesson::stages
