/*
 * Asks whether the picture shown is the right one. Spawn, called on the template, picks a random
 * picture and puts a copy of the widget under the canvas. A press on the copy reaches
 * OnButtonDown, which compares it with GetAnswer and sets the animator; ReportWhenEnded then waits
 * for the end state and tells the TaskConstructor.
 */
#include "frameworks/question_list/bool_single_image_answer.h"

#include "engine/animation/animator.h"
#include "engine/async/awaitables.h"
#include "engine/content/instantiate.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/device/device.h"
#include "frameworks/question_list/question.h"
#include "frameworks/question_list/task_constructor.h"

namespace frameworks::question_list {

KL_REGISTER(BoolSingleImageAnswer)

int BoolSingleImageAnswer::IsCorrectAnswerId() {
  static const int id = engine::Animator::StringToHash("IsCorrectAnswer");
  return id;
}

int BoolSingleImageAnswer::IsButtonClickedId() {
  static const int id = engine::Animator::StringToHash("IsButtonClicked");
  return id;
}

void BoolSingleImageAnswer::Awake() {
  // Found by name, so the scene needs an object called "Canvas" that carries the TaskConstructor.
  engine::GameObject* host = engine::GameObject::Find("Canvas");
  taskConstructor = host ? host->GetComponent<TaskConstructor>() : nullptr;
  if (!taskConstructor) engine::Log::Error("BoolSingleImageAnswer: no TaskConstructor on the object \"Canvas\"");
}

void BoolSingleImageAnswer::Spawn(const Question& question, engine::Canvas* canvas) {
  if (text) text->setText(question.GetText());
  correctSprite = question.correctSprite;
  sprites = question.spritesToSpawn;
  // The result is used directly as an index, so this relies on Range leaving out its upper bound:
  // three pictures give 0 to 2.
  spawnSpriteId = sprites.empty() ? 0 : engine::Random::Range(0, static_cast<int>(sprites.size()));
  if (imageOnScene) imageOnScene->sprite = sprites.empty() ? engine::Ref<engine::Sprite>() : sprites[spawnSpriteId];
  if (sprites.empty()) engine::Log::Error("BoolSingleImageAnswer: the question has no pictures");
  // Comes after the fields are filled, because the copy takes its question from this template.
  onScene = engine::Instantiate(gameObject(), canvas ? canvas->gameObject() : nullptr, false);
  if (onScene) onScene->SetActive(true);
}

void BoolSingleImageAnswer::Destroy() {
  if (onScene) engine::Destroy(onScene.get());
  onScene.reset();
}

// Compares names, so two separate sprites with the same name match. A missing sprite or an index
// outside the list gives false, which makes "no" the right answer.
bool BoolSingleImageAnswer::GetAnswer() const {
  if (spawnSpriteId < 0 || spawnSpriteId >= static_cast<int>(sprites.size())) return false;
  const engine::Sprite* shown = sprites[spawnSpriteId].get();
  const engine::Sprite* right = correctSprite.get();
  return shown && right && shown->name() == right->name();
}

void BoolSingleImageAnswer::OnButtonDown(bool answerOnButton) {
  // Further presses while the animation plays are dropped, so the task hears one result.
  if (answered_) return;
  answered_ = true;
  // Right means the press agrees with the truth: "no" (false) to a wrong picture (false) is a
  // correct answer.
  const bool right = answerOnButton == GetAnswer();
  if (auto* animator = GetComponent<engine::Animator>()) {
    animator->SetBool(IsCorrectAnswerId(), right);
    animator->SetBool(IsButtonClickedId(), true);
  }
  if (!right) engine::Device::Platform().Vibrate();
  // If the routine does not start, the task is run directly so that the answer is still reported.
  if (!StartRoutine([this, right] { return ReportWhenEnded(right); })) ReportWhenEnded(right).Forget();
}

engine::Task<void> BoolSingleImageAnswer::ReportWhenEnded(bool right) {
  engine::Ref<BoolSingleImageAnswer> self(this);
  engine::Ref<engine::Animator> animator(GetComponent<engine::Animator>());
  engine::AnimatorController* controller = animator ? animator->runtimeController() : nullptr;
  // Checked beforehand because waiting for a state the controller lacks would never end.
  if (controller && controller->FindState(0, EndState) >= 0) {
    // If the animator disappears, the loop ends and the answer is still reported.
    while (animator && !animator->GetCurrentAnimatorStateInfo(0).IsName(EndState)) {
      co_await engine::NextFrame();
      // The widget may be destroyed while waiting; nothing is reported then.
      if (!self) co_return;
    }
  } else {
    engine::Log::Warningf("BoolSingleImageAnswer: no animator state \"{}\"; the answer is reported at once", EndState);
  }
  TaskConstructor* task = self->taskConstructor.get();
  if (!task) {
    engine::Log::Error("BoolSingleImageAnswer: the TaskConstructor is gone; the answer is lost");
    co_return;
  }
  if (right)
    task->Success();
  else
    task->Fail();
}

void BoolSingleImageAnswer::Reflect(engine::Reflector<BoolSingleImageAnswer>& r) {
  r.Field("text", &BoolSingleImageAnswer::text)
      .Field("imageOnScene", &BoolSingleImageAnswer::imageOnScene)
      .Field("correctSprite", &BoolSingleImageAnswer::correctSprite)
      .Field("sprites", &BoolSingleImageAnswer::sprites)
      .Field("spawnSpriteId", &BoolSingleImageAnswer::spawnSpriteId)
      .Method("OnButtonDown", &BoolSingleImageAnswer::OnButtonDown);
}

}  // namespace frameworks::question_list
