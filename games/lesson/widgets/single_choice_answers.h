#pragma once
// The single-choice picture answers: a question text, sometimes a scene picture, option buttons
// showing pictures of a pool, one marked at a time, and a confirm button that judges the marked
// picture against the right one. The members differ in where the pool, the scene picture and the
// right picture come from and in how the options are filled (a table of traits).
#include <string>
#include <vector>

#include "games/lesson/widgets/picture_answer.h"

namespace games::lesson::widgets {

// A member pointer of a base class, as the derived class's own (for the derived Reflect).
template <class D, class B, class M>
constexpr M D::*As(M B::*member) {
  return static_cast<M D::*>(member);
}

class SingleChoiceAnswer : public PictureAnswer {
  KL_COMPONENT(SingleChoiceAnswer, PictureAnswer)

 public:
  enum class Scene { None, FirstQuestionPicture, CorrectPicture };
  enum class Pool { Own, Question, QuestionFromSecond };
  enum class Fill { Distinct, InOrder };
  enum class Place { Never, WhenAbsent, Always };
  struct Traits {
    Scene scene = Scene::None;
    Pool pool = Pool::Question;
    Fill fill = Fill::Distinct;
    Place place = Place::Never;
    bool keepAspect = false;        // option pictures keep their aspect ratio
    bool judgeBySceneImage = false;  // right is the scene picture, not the right-picture field
  };

  engine::Ref<engine::Image> _imageOnScene;
  std::vector<engine::Ref<engine::Sprite>> _spritesElements;
  std::vector<engine::Ref<engine::Button>> _buttons;
  engine::Ref<engine::Sprite> _correctSprite;
  std::string _selected;

  void Spawn(const Question& question, engine::Canvas* canvas) override;
  // Fills the options from the pool (on the template).
  void PutButtonSprite();

  virtual Traits traits() const { return {}; }

  static void Reflect(engine::Reflector<SingleChoiceAnswer>&) {}

 protected:
  void HookButtons() override;
  void OnOptionPressed(engine::Button* option) override;
  bool Judge() override;
};

#define KL_SINGLE_CHOICE(Kind_) \
  class Kind_ : public SingleChoiceAnswer { \
    KL_COMPONENT(Kind_, SingleChoiceAnswer) \
 \
   public: \
    Traits traits() const override; \
    static void Reflect(engine::Reflector<Kind_>& r); \
  };

KL_SINGLE_CHOICE(AnswerProffessions)
KL_SINGLE_CHOICE(AnswerBigOrSmall)
KL_SINGLE_CHOICE(AnswerFindExcess)
KL_SINGLE_CHOICE(AnswerIdenticalPictures)
KL_SINGLE_CHOICE(AnswerItemByNumber)
KL_SINGLE_CHOICE(AnswerEulerCircles)
KL_SINGLE_CHOICE(AnswerChooseSuitable)
KL_SINGLE_CHOICE(AnswerChooseIfHaveImageOnScene)
KL_SINGLE_CHOICE(AnswerRememberAndFind)

#undef KL_SINGLE_CHOICE

}  // namespace games::lesson::widgets
