// The answer line's look: Init fills the picture, the line and both answers with its animation
// held; SetAnswer, as a template's button calls it, puts the chosen answer in the line and lets
// the animation play.
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/content/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/event.h"
#include "engine/host/headless_host.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "world/dialogue/dialog_prefab_type.h"

namespace {

using engine::GameObject;
using world::dialogue::DialogTypeWithAnswer;

GameObject* Ui(const std::string& name, GameObject* parent) {
  return GameObject::Attach(GameObject::CreateDetached(name, true), parent);
}

TEST(DialogTypeWithAnswerTest, InitFillsTheLineAndSetAnswerBoundInContentShowsTheChosenAnswer) {
  engine::HeadlessHost host{std::string(KL_SOURCE_DIR) + "/content"};
  GameObject* line = GameObject::Attach(GameObject::CreateDetached("Line", true), nullptr);
  line->SetActive(false);  // wakes once its parts are there
  auto* animator = line->AddComponent<engine::Animator>();
  auto* view = line->AddComponent<DialogTypeWithAnswer>();
  view->Photo = Ui("Photo", line)->AddComponent<engine::Image>();
  view->TMP = Ui("Text", line)->AddComponent<engine::Text>();
  view->FirstAnswer = Ui("First", line)->AddComponent<engine::Text>();
  view->SecondAnswer = Ui("Second", line)->AddComponent<engine::Text>();
  engine::LogCapture log;
  line->SetActive(true);
  EXPECT_FALSE(animator->enabled()) << "the animation waits for an answer";
  EXPECT_TRUE(log.Contains("AAAAAAAAAAAAAAAAAAA"));

  auto* face = engine::Resources::Load<engine::Sprite>("Speakers/Faces/Povar Astonishment");
  view->Init(face, "Поможешь мне?", "Да", "Нет");
  EXPECT_EQ(view->Photo->sprite.get(), face);
  EXPECT_EQ(view->TMP->text(), "Поможешь мне?");
  EXPECT_EQ(view->FirstAnswer->text(), "Да");
  EXPECT_EQ(view->SecondAnswer->text(), "Нет");

  // As a button of a template calls it: by name, with its text as the argument.
  engine::PersistentCall call{engine::Ref<engine::Object>(view), "SetAnswer", "Да"};
  engine::InvokePersistentCall(call);
  EXPECT_EQ(view->TMP->text(), "Да");
  EXPECT_TRUE(animator->enabled());
}

}  // namespace
