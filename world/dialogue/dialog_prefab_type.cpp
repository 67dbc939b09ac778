/*
 * Fills a dialogue line's widgets and later replaces its text with a chosen answer. The animator
 * is held off by Awake and Init until SetAnswer turns it on, after the text and the sizes that
 * depend on it are set.
 */
#include "world/dialogue/dialog_prefab_type.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/ui/layout_fitters.h"
#include "world/dialogue/dialog_fitter.h"

namespace world::dialogue {

KL_REGISTER(DialogPrefabType)
KL_REGISTER(DialogTypeWithAnswer)

void DialogPrefabType::Init(engine::Sprite* speaker, const std::string& replica, const std::string&, const std::string&) {
  // The two answers are unused here; the override sets them after calling this.
  if (engine::Image* photo = Photo.get()) photo->sprite = engine::Ref<engine::Sprite>(speaker);
  if (engine::Text* text = TMP.get()) text->setText(replica);
}

void DialogTypeWithAnswer::Awake() {
  animator = GetComponent<engine::Animator>();
  if (engine::Animator* a = animator.get()) a->setEnabled(false);
  engine::Log::Info("AAAAAAAAAAAAAAAAAAA");
}

void DialogTypeWithAnswer::Init(engine::Sprite* speaker, const std::string& replica, const std::string& firstAnswer,
                                const std::string& secondAnswer) {
  // Looked up here as well as in Awake, so Init does not depend on Awake having run.
  animator = GetComponent<engine::Animator>();
  if (engine::Animator* a = animator.get()) a->setEnabled(false);  // its playback stopped
  DialogPrefabType::Init(speaker, replica, firstAnswer, secondAnswer);
  if (engine::Text* t = FirstAnswer.get()) t->setText(firstAnswer);
  if (engine::Text* t = SecondAnswer.get()) t->setText(secondAnswer);
}

void DialogTypeWithAnswer::SetAnswer(std::string answer) {
  if (engine::Text* text = TMP.get()) text->setText(answer);
  // Must follow setText, as the fitter sizes the bubble by the text now in it.
  if (auto* fitter = GetComponent<DialogFitter>()) fitter->Calculate();
  // The list it stands in lays itself out again around the new size.
  if (engine::Transform* up = transform()->parent())
    if (auto* list = up->gameObject()->GetComponent<engine::ContentSizeFitter>()) {
      // Whatever its state before, the list's fitter ends up enabled.
      list->setEnabled(false);
      list->setEnabled(true);
    }
  if (engine::Animator* a = animator.get()) a->setEnabled(true);
}

void DialogPrefabType::Reflect(engine::Reflector<DialogPrefabType>& r) {
  r.Field("Photo", &DialogPrefabType::Photo).Field("TMP", &DialogPrefabType::TMP);
}

// Lists only what this class adds; Photo and TMP are in the base's list.
void DialogTypeWithAnswer::Reflect(engine::Reflector<DialogTypeWithAnswer>& r) {
  r.Field("FirstAnswer", &DialogTypeWithAnswer::FirstAnswer).Field("SecondAnswer", &DialogTypeWithAnswer::SecondAnswer);
  r.Method("SetAnswer", &DialogTypeWithAnswer::SetAnswer);
}

}  // namespace world::dialogue
