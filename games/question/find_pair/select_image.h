#pragma once
// A picture of link-the-pairs: lights its backdrop while the pointer is over it and passes a
// press on to the game.
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/events/mouse_messages.h"
#include "engine/render/sprite_renderer.h"
#include "games/question/question_link.h"

namespace games::question::find_pair {

class FindPair;
struct Img;

class SelectImage : public engine::Behaviour, public engine::IMouseMessages {
  KL_COMPONENT(SelectImage, engine::Behaviour)

 public:
  static constexpr engine::Color Green{0.45f, 0.85f, 0.4f, 1};

  // The picture, read only while its question's lesson lives.
  Img* CurImg = nullptr;
  QuestionLink question;

  // The picture's game; none once the lesson is gone.
  FindPair* GameMainScript() const;

  void StartFunc();
  void OnMouseOver() override;
  void OnMouseExit() override;

  static void Reflect(engine::Reflector<SelectImage>&) {}

 private:
  engine::Ref<engine::SpriteRenderer> _backFon;
  engine::Color _color1{1, 1, 1, 0.2f};
  engine::Color _color2{1, 1, 1, 0.8f};
};

}  // namespace games::question::find_pair
