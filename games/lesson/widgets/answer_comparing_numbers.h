#pragma once
// Two panels show two different counts (1 to 10) of a picture; the child picks the sign that
// points at the fuller panel. A right sign is first shown in the slot between the panels.
#include <vector>

#include "engine/core/transform.h"
#include "games/lesson/widgets/single_choice_answers.h"

namespace games::lesson::widgets {

class AnswerComparingNumbers : public PictureAnswer {
  KL_COMPONENT(AnswerComparingNumbers, PictureAnswer)

 public:
  static constexpr int MaxCount = 10;
  static constexpr int ShowSignDelayMs = 200;  // real time, as the sign comes into the slot
  static constexpr int HoldSignMs = 1000;

  std::vector<engine::Ref<engine::Sprite>> _spritesElements;  // entry k: the counted picture of panel k
  std::vector<engine::Ref<engine::Button>> _buttons;          // 0: the first panel holds more, 1: the second
  std::vector<engine::Ref<engine::Image>> _items;             // 0: the slot; k >= 1: the sign of button k - 1
  std::vector<engine::Ref<engine::Transform>> _panels;
  std::vector<engine::Ref<engine::Sprite>> _comparisionSigns;
  engine::Ref<engine::Image> _item;  // one counted picture, copied into the panels
  std::vector<int> _countPanels{0, 0};

  void Spawn(const Question& question, engine::Canvas* canvas) override;
  void Awake() override;
  void PutButtonSprite();
  // Fills panel k with a count other than `previous`, which becomes that count.
  void FillingPanels(int& previous, int k, engine::Transform* panel);

  static void Reflect(engine::Reflector<AnswerComparingNumbers>& r);

 protected:
  void HookButtons() override;
  void OnOptionPressed(engine::Button* option) override;
  engine::Task<void> CheckRoutine() override;

 private:
  // The sign button index that is right: 0, 1, or -1 when none (equal counts).
  int RightSign() const;
  engine::Task<void> SuccessRightOrLeft(int itemIndex);
};

}  // namespace games::lesson::widgets
