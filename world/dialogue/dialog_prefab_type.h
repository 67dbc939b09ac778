#pragma once
// A dialogue line's look: the speaker's picture and the line's text; the variant with two
// answers also shows them, and SetAnswer (bound to its buttons in a template) puts the chosen
// answer in the line, sizes it again and lets the line's animation play.
#include <string>

#include "engine/animation/animator.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace world::dialogue {

class DialogPrefabType : public engine::Behaviour {
  KL_COMPONENT(DialogPrefabType, engine::Behaviour)

 public:
  engine::Ref<engine::Image> Photo;
  engine::Ref<engine::Text> TMP;

  virtual void Init(engine::Sprite* speaker, const std::string& replica, const std::string& firstAnswer,
                    const std::string& secondAnswer);

  static void Reflect(engine::Reflector<DialogPrefabType>& r);
};

class DialogTypeWithAnswer : public DialogPrefabType {
  KL_COMPONENT(DialogTypeWithAnswer, DialogPrefabType)

 public:
  engine::Ref<engine::Text> FirstAnswer;
  engine::Ref<engine::Text> SecondAnswer;
  engine::Ref<engine::Animator> animator;

  void Awake() override;
  void Init(engine::Sprite* speaker, const std::string& replica, const std::string& firstAnswer,
            const std::string& secondAnswer) override;
  void SetAnswer(std::string answer);

  static void Reflect(engine::Reflector<DialogTypeWithAnswer>& r);
};

}  // namespace world::dialogue
