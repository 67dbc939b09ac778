#pragma once
// The picture-choice stages: yes or no about one picture, one pick (a profession's tool, the
// suitable one, a shadow's owner), every copy of a repeated picture, the item at a position,
// pictures to remember and the one to find again, and every picture of a correct set. Each class
// names its last woken stage; its option buttons reach it only through that reference.
#include <vector>

#include "games/lesson/stages/picture_choice_stage.h"

namespace games::lesson::stages {

class BoolAnswer : public PictureChoiceStage {
  KL_COMPONENT(BoolAnswer, PictureChoiceStage)

 public:
  static constexpr engine::Color Pressed = engine::Color::gray();
  static engine::Ref<BoolAnswer>& CurrentBoolAnswer();

  std::vector<engine::Ref<engine::Sprite>> _sprites;  // the shared pool, taken at wake
  int _spawnSpriteId = 0;

  // True when the shown picture's name is the right one's and the button says yes, or not and no.
  bool GetAnswer(bool buttonAnswer) const;
  // A yes or no button: it turns grey, and the first accepted press decides.
  void OnButtonDown(bool answerOnButton, engine::SpriteRenderer* buttonSpriteRenderer);

  static void Reflect(engine::Reflector<BoolAnswer>&) {}

 protected:
  void Setup() override;
};

// The two single-pick stages whose option buttons mark themselves.
class SingleMarkStage : public PictureChoiceStage {
  KL_COMPONENT(SingleMarkStage, PictureChoiceStage)

 public:
  void OnMouseButton(engine::SpriteRenderer* pressed) override;
  static void Reflect(engine::Reflector<SingleMarkStage>&) {}

 protected:
  bool Judge() override { return _selected == NameOf(_correctSprite); }
};

class Proffessions : public SingleMarkStage {
  KL_COMPONENT(Proffessions, SingleMarkStage)

 public:
  static engine::Ref<Proffessions>& Main();
  engine::Ref<engine::Sprite> _proffessionSprite;

  // Puts the right picture on a random option when the draw left it out.
  void PutTheDesiredInTheRandomButton();

  static void Reflect(engine::Reflector<Proffessions>& r);

 protected:
  void Setup() override;
};

class ChooseSuitable : public SingleMarkStage {
  KL_COMPONENT(ChooseSuitable, SingleMarkStage)

 public:
  static engine::Ref<ChooseSuitable>& CurrentChooseSuitable();
  static void Reflect(engine::Reflector<ChooseSuitable>&) {}

 protected:
  void Setup() override;
};

class ChooseItemGame : public PictureChoiceStage {
  KL_COMPONENT(ChooseItemGame, PictureChoiceStage)

 public:
  static engine::Ref<ChooseItemGame>& CurrentChooseItemGame();
  void OnMouseButton(engine::SpriteRenderer* pressed) override { MarkOnly(pressed); }
  // The picture of the last green option, or none.
  engine::Ref<engine::Sprite> GetSelectedSprite() const;
  static void Reflect(engine::Reflector<ChooseItemGame>&) {}

 protected:
  void Setup() override;
  bool Judge() override;
};

class ChooseSimilarPictures : public PictureChoiceStage {
  KL_COMPONENT(ChooseSimilarPictures, PictureChoiceStage)

 public:
  static engine::Ref<ChooseSimilarPictures>& CurrentChooseSimilarPictures();
  int _maxSimilarPictures = 2;
  void OnMouseButton(engine::SpriteRenderer* pressed) override;
  // Picks the repeated picture and adds its further copies to the pool.
  void AddNewSimilarPictureInListSpritesItems();
  static void Reflect(engine::Reflector<ChooseSimilarPictures>& r);

 protected:
  void Setup() override;
  bool Judge() override;
};

class FindItemByNumber : public PictureChoiceStage {
  KL_COMPONENT(FindItemByNumber, PictureChoiceStage)

 public:
  static engine::Ref<FindItemByNumber>& CurrentMain();
  int _numberForSearch = 1;  // the position asked for, from 1 in option order
  void OnMouseButton(engine::SpriteRenderer* pressed) override;
  static void Reflect(engine::Reflector<FindItemByNumber>& r);

 protected:
  void Setup() override;
  bool Judge() override;
};

class Remember : public PictureChoiceStage {
  KL_COMPONENT(Remember, PictureChoiceStage)

 public:
  std::vector<engine::Ref<engine::Sprite>> itemsSprite;
  engine::Ref<engine::Button> _nextButton;
  void AddListenerOnNextButton();
  static void Reflect(engine::Reflector<Remember>& r);

 protected:
  void Setup() override;
  bool Judge() override { return true; }
};

class FindScripts : public PictureChoiceStage {
  KL_COMPONENT(FindScripts, PictureChoiceStage)

 public:
  static engine::Ref<FindScripts>& CurrentFindScripts();
  int _maxCorrectAnswers = 1;
  void OnMouseButton(engine::SpriteRenderer* pressed) override;
  static void Reflect(engine::Reflector<FindScripts>& r);

 protected:
  void Setup() override;
  bool Judge() override;
};

class ChooseCorrectAnswers : public PictureChoiceStage {
  KL_COMPONENT(ChooseCorrectAnswers, PictureChoiceStage)

 public:
  static engine::Ref<ChooseCorrectAnswers>& CurrentChooseCorrectAnswers();
  std::vector<engine::Ref<engine::Sprite>> _maxCorrectPictures;  // the correct set
  void OnMouseButton(engine::SpriteRenderer* pressed) override;
  static void Reflect(engine::Reflector<ChooseCorrectAnswers>& r);

 protected:
  void Setup() override;
  bool Judge() override;
};

// ---- The option buttons, one class per stage kind.

class ButtonCheckerBoolAnswer : public StageOptionButton {
  KL_COMPONENT(ButtonCheckerBoolAnswer, StageOptionButton)
 public:
  bool _answerButton = true;  // the yes button
  void OnMouseDown() override;
  static void Reflect(engine::Reflector<ButtonCheckerBoolAnswer>& r);
 protected:
  PictureChoiceStage* Stage() const override { return BoolAnswer::CurrentBoolAnswer().get(); }
};

#define KL_OPTION_BUTTON(Kind_, Stage_, Current_) \
  class Kind_ : public StageOptionButton { \
    KL_COMPONENT(Kind_, StageOptionButton) \
   public: \
    static void Reflect(engine::Reflector<Kind_>&) {} \
   protected: \
    PictureChoiceStage* Stage() const override { return Stage_::Current_().get(); } \
  };

KL_OPTION_BUTTON(ButtonChecker, Proffessions, Main)
KL_OPTION_BUTTON(ButtonMarks, ChooseSuitable, CurrentChooseSuitable)
KL_OPTION_BUTTON(СhooseItemButtonScript, ChooseItemGame, CurrentChooseItemGame)
KL_OPTION_BUTTON(ButtonCheckerSimilarPictures, ChooseSimilarPictures, CurrentChooseSimilarPictures)
KL_OPTION_BUTTON(ButtonChoose, FindItemByNumber, CurrentMain)
KL_OPTION_BUTTON(ButtonFindRemember, FindScripts, CurrentFindScripts)
KL_OPTION_BUTTON(ButtonChooseCorrectAnswers, ChooseCorrectAnswers, CurrentChooseCorrectAnswers)

#undef KL_OPTION_BUTTON

}  // namespace games::lesson::stages
