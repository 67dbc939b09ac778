/*
 * Runs one option game from its question data to its last right answer. SetupGame builds an object
 * per question with a child per picture and leaves the first one visible; EnterSceneEffect then
 * adds the colliders that make the pictures tappable. The manager judges a tap and calls
 * NextQuestion or WrongAnswer. The shared state is score: it indexes both numberOfQuestions and
 * _questions, and it is raised only in NextQuestion, once the exit effects are over. SetupGame
 * must come first, since the routines run on the manager it stores.
 */
#include "games/tasks/option_games/option_game_controller.h"

#include <algorithm>
#include <string>

#include "engine/core/transform.h"
#include "engine/core/runtime.h"
#include "engine/animation/animator.h"
#include "engine/async/awaitables.h"
#include "engine/content/instantiate.h"
#include "engine/core/log.h"
#include "engine/physics/colliders_2d.h"
#include "engine/render/sprite_renderer.h"
#include "games/tasks/option_games/option_games_manager.h"
#include "games/tasks/option_games/shake_object.h"

namespace games::tasks::option_games {

std::string Option::GetQuestionText() const { return core::localization::LocalizedStringExtensions::GetCurrentLocaleValue(questionText); }

const char* AnimationTypeName(AnimationType type) {
  switch (type) {
    case AnimationType::Bounce: return "Bounce";
    case AnimationType::Zoom: return "Zoom";
    case AnimationType::Roll: return "Roll";
    case AnimationType::Fade: break;
  }
  return "Fade";
}

void OptionGameController::SetupGame(OptionGamesManager* manager, engine::GameObject* parent) {
  manager_ = manager;
  _questions.clear();
  score = 0;
  if (engine::GameObject* holder = manager ? manager->ParticleSystemPlaceholder() : nullptr) {
    for (size_t i = holder->childCount(); i-- > 0;) engine::Destroy(holder->GetChild(i));
    if (_correctAnswerParticleEffect) engine::Instantiate(_correctAnswerParticleEffect->gameObject(), holder);
  }
  if (animatorOverrideController && _idleAnimClip) animatorOverrideController->SetClip("Idle", _idleAnimClip.get());
  for (size_t i = 0; i < numberOfQuestions.size(); ++i) {
    const Option& q = numberOfQuestions[i];
    engine::GameObject* question = engine::GameObject::Attach(engine::GameObject::CreateDetached("Question " + std::to_string(i)), parent);
    _questions.emplace_back(question);
    if (q.options.size() > _targetPositionsOfQuestionSprites.size())
      engine::Log::Error("OptionGameController: question " + std::to_string(i) + " has " + std::to_string(q.options.size()) +
                         " pictures for " + std::to_string(_targetPositionsOfQuestionSprites.size()) + " places");
    // The right picture must be among those that get built: with 4 pictures for 3 places the limit
    // is min(4, 3) = 3, so a correctAnswer of 3 is reported here. The game is still built after
    // either error.
    if (q.correctAnswer < 0 || q.correctAnswer >= static_cast<int>(std::min(q.options.size(), _targetPositionsOfQuestionSprites.size())))
      engine::Log::Error("OptionGameController: question " + std::to_string(i) + " names picture " +
                         std::to_string(q.correctAnswer) + " as right, which it does not show");
    // Picture k becomes child k, and a missing sprite still gets its object, because the manager
    // compares the tapped child's sibling index with correctAnswer; skipping one would shift those
    // after it.
    for (size_t k = 0; k < q.options.size() && k < _targetPositionsOfQuestionSprites.size(); ++k) {
      engine::GameObject* picture = engine::GameObject::Attach(engine::GameObject::CreateDetached(q.options[k] ? q.options[k]->name() : "Picture"), question);
      auto* sprite = picture->AddComponent<engine::SpriteRenderer>();
      sprite->sprite = q.options[k];
      sprite->sortingLayerName = "Interactive Shapes";
      auto* animator = picture->AddComponent<engine::Animator>();
      animator->SetOverrideController(animatorOverrideController.get());
      const auto& at = _targetPositionsOfQuestionSprites[k];
      picture->transform()->setPosition({at.X(), at.Y(), 1});
    }
    if (i > 0) question->SetActive(false);
    // The scale sits on the question, so it changes the spacing of the pictures as well as their
    // size: at 0.5 a picture placed (4, 2) from the question ends up (2, 1) from it.
    if (CustomScale > 0) question->transform()->setLocalScale({CustomScale, CustomScale, CustomScale});
  }
  EnterSceneEffect();
  if (const Option* q = CurrentQuestion(); q && manager) manager->SetQuestionText(q->GetQuestionText());
  if (manager) manager->SetupStars(static_cast<int>(numberOfQuestions.size()));
}

// Null once the last question is answered: with 3 questions a score of 0 to 2 gives a question and
// 3 gives none.
const Option* OptionGameController::CurrentQuestion() const {
  return score >= 0 && score < static_cast<int>(numberOfQuestions.size()) ? &numberOfQuestions[static_cast<size_t>(score)] : nullptr;
}

engine::GameObject* OptionGameController::CurrentQuestionObject() const {
  return score >= 0 && score < static_cast<int>(_questions.size()) ? _questions[static_cast<size_t>(score)].get() : nullptr;
}

std::vector<engine::GameObject*> OptionGameController::CurrentPictures() const {
  std::vector<engine::GameObject*> out;
  if (engine::GameObject* q = CurrentQuestionObject())
    for (size_t i = 0; i < q->childCount(); ++i) out.push_back(q->GetChild(i));
  return out;
}

// The flag and the clip share one name, so Bounce with "In" sets and times "BounceIn". With no
// override controller the wait is 0 s.
engine::Task<void> OptionGameController::PlayFlag(const char* suffix) {
  const std::string flag = std::string(AnimationTypeName(_animationType)) + suffix;
  for (engine::GameObject* p : CurrentPictures())
    if (auto* animator = p->GetComponent<engine::Animator>()) animator->SetBool(flag, true);
  const float length = animatorOverrideController ? animatorOverrideController->ClipLength(flag) : 0;
  co_await engine::WaitForSeconds(length);
}

void OptionGameController::EnterSceneEffect() {
  if (!manager_) return;
  const int question = score;
  manager_->StartRoutine([this, question]() -> engine::Task<void> {
    co_await PlayFlag("In");
    if (score != question) co_return;  // answered meanwhile
    // Colliders come only after the entry clip's time has passed, so a picture takes no taps while
    // it moves in. The test keeps a picture from getting a second collider.
    for (engine::GameObject* p : CurrentPictures())
      if (!p->GetComponent<engine::BoxCollider2D>()) p->AddComponent<engine::BoxCollider2D>();
  });
}

void OptionGameController::EnableCurrentQuestionColliders(bool enabled) {
  for (engine::GameObject* p : CurrentPictures())
    if (auto* c = p->GetComponent<engine::BoxCollider2D>()) c->setEnabled(enabled);
}

engine::Task<void> OptionGameController::CorrectAnswerEffect(engine::Vector3 position) {
  engine::GameObject* holder = manager_ ? manager_->ParticleSystemPlaceholder() : nullptr;
  if (holder && holder->childCount() > 0) {
    engine::GameObject* burst = holder->GetChild(0);
    burst->transform()->setPosition(position);
    if (auto* ps = burst->GetComponent<engine::ParticleSystem>()) ps->Play();
  }
  // The wait lasts for the effect's duration even when there is no holder to play it in; without
  // an effect it is 0.
  const float duration = _correctAnswerParticleEffect ? _correctAnswerParticleEffect->duration : 0;
  co_await engine::WaitForSeconds(duration);
}

engine::Task<void> OptionGameController::ExitSceneEffect() {
  // Taps go off first, or a second tap during the effects would start NextQuestion again and count
  // the same answer twice.
  EnableCurrentQuestionColliders(false);
  if (manager_) manager_->PlayCorrectAnswerAudio();
  const engine::Vector3 at = manager_ ? manager_->GetCurrentCorrectAnswerPosition() : engine::Vector3(0, 0, 0);
  co_await CorrectAnswerEffect(at);
  co_await PlayFlag("Out");
}

void OptionGameController::NextQuestion() {
  if (!manager_) return;
  manager_->StartRoutine([this]() -> engine::Task<void> {
    manager_->PaintGreyStar(score);
    co_await ExitSceneEffect();
    if (engine::GameObject* q = CurrentQuestionObject()) q->SetActive(false);
    // Raised only now because the star, the burst's position and the exit flags all find the
    // answered question through score. With 3 questions the last answer takes it from 2 to 3,
    // which completes the game.
    ++score;
    if (CheckTaskComplete()) {
      // This makes the manager clear the game's objects and set up the next game or end the task,
      // so the routine must stop right after it.
      TaskCompleted();
      co_return;
    }
    if (const Option* q = CurrentQuestion()) manager_->SetQuestionText(q->GetQuestionText());
    if (engine::GameObject* q = CurrentQuestionObject()) q->SetActive(true);
    EnterSceneEffect();
  });
}

void OptionGameController::WrongAnswer(engine::GameObject* ob) {
  // The whole question stops taking taps until ShakeObject ends its shake and turns the colliders
  // on again.
  EnableCurrentQuestionColliders(false);
  if (!ob) return;
  auto* shake = ob->AddComponent<ShakeObject>();
  shake->Shake(manager_.get());
}

void OptionGameController::TaskCompleted() {
  if (manager_) manager_->CurrentGameFinished(this);
}

// Run-time state such as score, _questions and manager_ is left out; SetupGame fills it.
void OptionGameController::Reflect(engine::Reflector<OptionGameController>& r) {
  r.Field("numberOfQuestions", &OptionGameController::numberOfQuestions)
      .Field("animatorOverrideController", &OptionGameController::animatorOverrideController)
      .Field("_decorations", &OptionGameController::_decorations)
      .Field("_targetPositionsOfQuestionSprites", &OptionGameController::_targetPositionsOfQuestionSprites)
      .Field("_questionTextPosition", &OptionGameController::_questionTextPosition)
      .Field("CustomScale", &OptionGameController::CustomScale)
      .Field("_animationType", &OptionGameController::_animationType)
      .Field("_idleAnimClip", &OptionGameController::_idleAnimClip)
      .Field("_correctAnswerParticleEffect", &OptionGameController::_correctAnswerParticleEffect);
}

}  // namespace games::tasks::option_games
