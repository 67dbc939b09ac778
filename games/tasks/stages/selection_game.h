#pragma once
// The selection stage: the child selects the right pictures and presses the shared Check button;
// the stage is wrong when a right picture is left unselected. Lesson authors can fill it from a
// setup record.
#include <memory>
#include <string>
#include <vector>

#include "engine/content/assets.h"
#include "engine/core/math.h"
#include "engine/events/mouse_messages.h"
#include "engine/render/sprite_renderer.h"
#include "frameworks/stages/constructable_stage.h"
#include "frameworks/stages/mini_game_stage.h"

namespace games::tasks::stages {

// A picture with its right-answer flag, as the setup record lists them.
struct SpriteBoolPair {
  engine::Ref<engine::Sprite> sprite;
  bool rightAnswer = false;
};

class SelectionSetupData : public engine::Record {
  KL_RECORD(SelectionSetupData, engine::Record)

 public:
  std::string questionText;
  engine::Ref<engine::Sprite> questionSprite;
  std::vector<SpriteBoolPair> answerSprites;

  static void Reflect(engine::Reflector<SelectionSetupData>& r);
};

// A picture of the selection stage: a press flips its selection and its tint.
class SelectionElement : public engine::Behaviour, public engine::IMouseMessages {
  KL_COMPONENT(SelectionElement, engine::Behaviour)

 public:
  static constexpr engine::Color kSelected{0.1254902f, 0.8f, 0.6117647f, 1};

  engine::Ref<engine::SpriteRenderer> sprite;
  engine::Color defaultColor = engine::Color::white();
  engine::Color selectedColor = kSelected;
  bool isSelected = false;
  bool isRightAnswer = false;

  void Awake() override;
  void OnMouseDown() override;

  static void Reflect(engine::Reflector<SelectionElement>& r);
};

class SelectionElementImage : public SelectionElement {
  KL_COMPONENT(SelectionElementImage, SelectionElement)

 public:
  // Shown by the second sprite renderer at or below the element (the first is its frame).
  void SetSprite(const engine::Ref<engine::Sprite>& image);
  static void Reflect(engine::Reflector<SelectionElementImage>&) {}
};

class SelectionGameController : public frameworks::stages::MiniGameStage, public frameworks::stages::IConstructableStage {
  KL_COMPONENT(SelectionGameController, frameworks::stages::MiniGameStage)

 public:
  std::vector<engine::Ref<SelectionElement>> selectionElements;

  void Awake() override;
  void CheckStage() override;

  std::shared_ptr<engine::Record> CreateSetupData() override;
  void SetupStage(const std::shared_ptr<engine::Record>& setupData) override;

  static void Reflect(engine::Reflector<SelectionGameController>&) {}
};

}  // namespace games::tasks::stages
