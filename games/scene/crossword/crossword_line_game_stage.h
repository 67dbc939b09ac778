#pragma once
// A stage of the stage sequence in which the child spells one word: a clue picture, a row of
// cells and the candidate letters below. A tapped letter goes to the first empty cell, a tapped
// cell sends its letter back; the stage completes, scored, once the cells spell the answer.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/assets.h"
#include "engine/content/serialize.h"
#include "engine/events/mouse_messages.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text_mesh_3d.h"
#include "frameworks/stages/constructable_stage.h"
#include "frameworks/stages/mini_game_stage.h"

namespace games::scene::crossword {

class CrosswordLineGameStage;

class CrosswordSetupData : public engine::Record {
  KL_RECORD(CrosswordSetupData, engine::Record)

 public:
  std::string answer;
  int answerLength = 0;  // cells; 0: as many as the answer has letters
  engine::Ref<engine::Sprite> crosswordSprite;
  std::string inputChars;  // the candidate letters, one blank between each two

  static void Reflect(engine::Reflector<CrosswordSetupData>& r);
};

// A cell of the line.
class CrosswordLineChar : public engine::Behaviour, public engine::IMouseMessages {
  KL_COMPONENT(CrosswordLineChar, engine::Behaviour)

 public:
  static constexpr const char* EmptyValue = "_";

  engine::Ref<CrosswordLineGameStage> crossword;
  engine::Ref<engine::TextMesh3D> letterLabel;
  std::string value = EmptyValue;
  bool isOccupied = false;

  void Awake() override;
  void OnMouseDown() override;
  void SetChar(const std::string& text);
  void ClearChar();

  static void Reflect(engine::Reflector<CrosswordLineChar>& r);
};

// A candidate letter.
class CrosswordInputChar : public engine::Behaviour, public engine::IMouseMessages {
  KL_COMPONENT(CrosswordInputChar, engine::Behaviour)

 public:
  engine::Ref<CrosswordLineGameStage> crossword;
  engine::Ref<engine::TextMesh3D> letterLabel;
  std::string value;

  void Awake() override;
  void OnMouseDown() override;
  void SetChar(const std::string& text);

  static void Reflect(engine::Reflector<CrosswordInputChar>& r);
};

// The background of the cell row.
class CrosswordLineField : public engine::Behaviour {
  KL_COMPONENT(CrosswordLineField, engine::Behaviour)

 public:
  engine::Ref<engine::SpriteRenderer> sprite;

  void Awake() override;
  // The drawn size becomes (width, its current height).
  void SetWidth(float width);

  static void Reflect(engine::Reflector<CrosswordLineField>&) {}
};

class CrosswordLineGameStage : public frameworks::stages::MiniGameStage, public frameworks::stages::IConstructableStage {
  KL_COMPONENT(CrosswordLineGameStage, frameworks::stages::MiniGameStage)

 public:
  static constexpr float CellSpacing = 5;

  std::vector<engine::Ref<CrosswordLineChar>> lineChars;  // left to right
  std::vector<std::pair<engine::Ref<CrosswordLineChar>, engine::Ref<CrosswordInputChar>>> linkedChars;
  std::string answer;

  void Awake() override;
  void AddChar(CrosswordInputChar* pressedChar);
  void RemoveChar(CrosswordLineChar* clearedChar);
  void CheckStage() override;
  // The cells' values joined in order.
  std::string Line() const;

  std::shared_ptr<engine::Record> CreateSetupData() override { return std::make_shared<CrosswordSetupData>(); }
  void SetupStage(const std::shared_ptr<engine::Record>& data) override;

  static void Reflect(engine::Reflector<CrosswordLineGameStage>& r);

 private:
  void GatherCells();
};

}  // namespace games::scene::crossword
