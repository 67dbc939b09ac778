/*
 * Plays riddles one after another as a chain of coroutines. Initialize builds the option objects
 * and shows the first riddle; a right tap enters ObjectClicked, which shows the answer and calls
 * NextRiddle, until the riddles run out and the queue is told. What appears and disappears is held
 * in two groups, question and options, which Ramp animates by pointer. ShowAnswer takes the
 * question picture out of the first group and HideAnswer puts it back, so the two must run in
 * pairs.
 */
#include "games/scene/riddles/riddle_game_controller.h"

#include <algorithm>

#include "core/localization/localization.h"
#include "engine/async/awaitables.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/time/time.h"
#include "frameworks/utility/animation_utility.h"
#include "games/scene/queue_handover.h"

namespace games::scene::riddles {

KL_REGISTER(RiddleGameController)

using frameworks::utility::AnimReferenceUtility;
using Group = std::vector<engine::Ref<engine::Object>>;

void RiddleGameController::Start() {
  currentRiddle = -1;
  OptionObjects.clear();
  StartRoutine([this]() -> engine::Task<void> { co_await Initialize(); });
}

// Null before the first riddle and after the last, which makes the setters and late taps harmless
// no-ops.
const Riddle* RiddleGameController::Current() const {
  if (currentRiddle < 0 || currentRiddle >= static_cast<int>(_riddles.size())) return nullptr;
  return &_riddles[static_cast<size_t>(currentRiddle)];
}

engine::Task<void> RiddleGameController::Initialize() {
  if (QuestionImage) FirstGroupToAnimate.emplace_back(QuestionImage.get());
  if (QuestionText) FirstGroupToAnimate.emplace_back(QuestionText.get());
  if (UIElements) UIElements->SetActive(true);
  engine::GameObject* container = engine::GameObject::Attach(engine::GameObject::CreateDetached("Option Positions"), gameObject());
  // Positions are divided by the container's scale; a zero scale would put them at infinity.
  const float scale = optionsScale != 0 ? optionsScale : 1.f;
  if (optionsScale == 0) engine::Log::Error("RiddleGameController: optionsScale 0 taken as 1");
  for (size_t i = 0; i < optionPositions.size(); ++i) {
    engine::GameObject* g = engine::GameObject::Attach(engine::GameObject::CreateDetached("Option Position " + std::to_string(i + 1)), container);
    // Dividing here cancels the scaling of the container below. With scale 2 and the container at
    // the origin, an x of 6 is set as 3 and returns to 6, while the pictures become twice as
    // large.
    g->transform()->setPosition({optionPositions[i].X() / scale, optionPositions[i].Y() / scale, 0});
    auto* option = g->AddComponent<OptionObject>();
    option->SetParent(this);
    SecondGroupToAnimate.emplace_back(option);
    OptionObjects.emplace_back(option);
  }
  container->transform()->setLocalScale({scale, scale, 0});
  // The options get their renderers in Start, and SetSprite does nothing without one, so the first
  // riddle waits a step.
  co_await engine::NextFixedStep();
  co_await NextRiddle();
}

engine::Task<void> RiddleGameController::NextRiddle() {
  ++currentRiddle;
  if (currentRiddle >= static_cast<int>(_riddles.size())) {
    // Held at the count, so CheckTaskComplete, which tests for equality, is already true when the
    // queue is told and remains so.
    currentRiddle = static_cast<int>(_riddles.size());
    TaskCompleted();
    co_return;
  }
  // Nothing is on show yet, so the first riddle only animates in.
  if (currentRiddle == 0) {
    if (!IsOptionsStatic) {
      SetCurrentRiddleText();
      co_await AnimIn(&FirstGroupToAnimate);
      SetCurrentRiddle();
      co_await AnimIn(&SecondGroupToAnimate);
      RecalculateOptionsCollider();
    } else {
      SetCurrentRiddle();
      SetCurrentRiddleText();
      co_await AnimIn(&FirstGroupToAnimate);
    }
    co_return;
  }
  // Runs beside HideAnswer, so the question text and the answer leave together.
  StartRoutine([this]() -> engine::Task<void> { co_await AnimOut(&FirstGroupToAnimate); });
  co_await HideAnswer();
  if (IsOptionsStatic) {
    SetCurrentRiddleText();
    co_await AnimIn(&FirstGroupToAnimate);
    co_return;
  }
  // The options must be hidden before SetCurrentRiddle swaps their pictures, or the change would
  // be seen.
  co_await AnimOut(&SecondGroupToAnimate);
  SetCurrentRiddleText();
  SetCurrentRiddle();
  co_await engine::WaitForSeconds(delayBetweenAnims);
  co_await AnimIn(&FirstGroupToAnimate);
  co_await AnimIn(&SecondGroupToAnimate);
  // The new pictures may differ in size, so the boxes are fitted again.
  RecalculateOptionsCollider();
}

void RiddleGameController::SetCurrentRiddle() {
  // Static options keep the pictures and ids of the first riddle, so the right answer of each
  // later riddle must be one of those ids.
  if (IsOptionsStatic && currentRiddle > 0) return;
  const Riddle* riddle = Current();
  if (!riddle) return;
  for (size_t i = 0; i < OptionObjects.size(); ++i) {
    if (!OptionObjects[i]) continue;
    // With 4 positions and 3 options, index 3 is logged and that object keeps its earlier picture
    // and id.
    if (i >= riddle->_options.size()) {
      engine::Log::Error("RiddleGameController: riddle " + std::to_string(currentRiddle) + " has no option " + std::to_string(i));
      continue;
    }
    OptionObjects[i]->SetSprite(riddle->_options[i].GetSprite());
    OptionObjects[i]->ID = riddle->_options[i].GetID();
  }
}

void RiddleGameController::SetCurrentRiddleText() {
  const Riddle* riddle = Current();
  if (!riddle) return;
  using core::localization::LocalizedStringExtensions::GetCurrentLocaleValue;
  if (QuestionText) QuestionText->setText(GetCurrentLocaleValue(riddle->_question));
  if (AnswerText) AnswerText->setText(GetCurrentLocaleValue(riddle->_answer));
  if (auto* source = GetComponent<engine::AudioSource>()) {
    using core::localization::Locale;
    const Locale locale = core::localization::Localization::Instance().currentLocale;
    // A locale other than Uz or En takes the Ru clip. If the chosen clip is missing, nothing is
    // started.
    const engine::Ref<engine::AudioClip>& clip =
        locale == Locale::Uz ? riddle->_voiceUz : locale == Locale::En ? riddle->_voiceEn : riddle->_voiceRu;
    if (clip) {
      source->clip = clip;
      source->Play();
    }
  }
}

engine::Task<void> RiddleGameController::ObjectClicked(int clickedID, engine::Vector3 position) {
  const Riddle* riddle = Current();
  // A wrong tap leaves before the flag is set, so another try is possible at once. After a right
  // tap the flag stays up until NextRiddle has finished, and taps in between are ignored.
  if (isAnimating || !riddle || clickedID != riddle->_correctAnswer) co_return;
  isAnimating = true;
  if (_particleSystem) {
    // The position is local to the scaled container, so the scale is applied again: 3 at scale 2
    // puts the burst at 6.
    _particleSystem->transform()->setLocalPosition(position * optionsScale);
    _particleSystem->Play();
  }
  co_await ShowAnswer();
  co_await engine::WaitForSeconds(delayBetweenAnims);
  if (_particleSystem) _particleSystem->Clear();
  co_await NextRiddle();
  isAnimating = false;
}

engine::Task<void> RiddleGameController::ShowAnswer() {
  // The picture is hidden here, ahead of the rest of its group. Left in, it would jump back into
  // view when NextRiddle hides the group, because that ramp starts from 1.
  std::erase_if(FirstGroupToAnimate, [this](const engine::Ref<engine::Object>& o) { return o.get() == QuestionImage.get(); });
  Group picture;
  if (QuestionImage) picture.emplace_back(QuestionImage.get());
  // This routine can outlast ShowAnswer, so it animates a group of its own instead of pointing at
  // a local of this function.
  StartRoutine([this, picture]() mutable -> engine::Task<void> {
    Group alone = picture;
    co_await AnimOut(&alone);
  });
  // Gives the picture a head start: with animDuration 0.5 it is down to about 0.6 when the answer
  // begins to appear.
  co_await engine::WaitForSeconds(0.2);
  if (AnswerText) {
    AnswerText->gameObject()->SetActive(true);
    Group answer{engine::Ref<engine::Object>(AnswerText.get())};
    co_await AnimIn(&answer);
  }
}

engine::Task<void> RiddleGameController::HideAnswer() {
  if (AnswerText) {
    Group answer{engine::Ref<engine::Object>(AnswerText.get())};
    co_await AnimOut(&answer);
  }
  // Back in the group, so the next AnimIn brings the picture in along with the question text.
  if (QuestionImage) FirstGroupToAnimate.emplace_back(QuestionImage.get());
}

engine::Task<void> RiddleGameController::AnimIn(Group* objects) {
  if (_animType == AnimType::Fade)
    co_await FadeInObjects(objects);
  else
    co_await ScaleInObjects(objects);
}

engine::Task<void> RiddleGameController::AnimOut(Group* objects) {
  if (_animType == AnimType::Fade)
    co_await FadeOutObjects(objects);
  else
    co_await ScaleOutObjects(objects);
}

engine::Task<void> RiddleGameController::FadeInObjects(Group* objects) { co_await Ramp(objects, 0, 1, true); }
engine::Task<void> RiddleGameController::FadeOutObjects(Group* objects) { co_await Ramp(objects, 1, 0, true); }
engine::Task<void> RiddleGameController::ScaleInObjects(Group* objects) { co_await Ramp(objects, 0, 1, false); }
engine::Task<void> RiddleGameController::ScaleOutObjects(Group* objects) { co_await Ramp(objects, 1, 0, false); }

// The group must live until the ramp ends. It is read afresh each frame, so members added or
// removed between frames are respected.
engine::Task<void> RiddleGameController::Ramp(Group* objects, float from, float to, bool fade) {
  float t = from;
  while (true) {
    // A frame of 0.25 s with animDuration 0.5 gives a step of 0.5, so t goes 0.5, 1. A duration of
    // zero or less finishes in one step.
    const float step = animDuration > 0 ? static_cast<float>(engine::Time::deltaTime()) / animDuration : 1.f;
    // The clamp makes t land exactly on the target, which the equality test below depends on.
    t = to > from ? std::min(to, t + step) : std::max(to, t - step);
    for (const auto& o : *objects) {
      if (!o) continue;
      if (fade)
        AnimReferenceUtility::ChangeTransparency(o.get(), t);
      else
        AnimReferenceUtility::ChangeScale(o.get(), t);
    }
    co_await engine::NextFrame();
    // Tested after the wait, so the final state gets a frame before the caller goes on.
    if (t == to) break;
  }
}

void RiddleGameController::RecalculateOptionsCollider() {
  for (const auto& o : OptionObjects)
    if (o) o->RecalculateBoxCollider();
}

void RiddleGameController::TaskCompleted() {
  if (UIElements) UIElements->SetActive(false);
  // With no queue in the scene this only logs an error, and the interface stays hidden.
  ReportToQueue(this, "RiddleGameController");
}

void RiddleGameController::Reflect(engine::Reflector<RiddleGameController>& r) {
  // The two groups, the option objects and the progress are left out, being built at run time.
  r.Field("UIElements", &RiddleGameController::UIElements)
      .Field("QuestionText", &RiddleGameController::QuestionText)
      .Field("AnswerText", &RiddleGameController::AnswerText)
      .Field("QuestionImage", &RiddleGameController::QuestionImage)
      .Field("IsOptionsStatic", &RiddleGameController::IsOptionsStatic)
      .Field("_animType", &RiddleGameController::_animType)
      .Field("animDuration", &RiddleGameController::animDuration)
      .Field("delayBetweenAnims", &RiddleGameController::delayBetweenAnims)
      .Field("optionsScale", &RiddleGameController::optionsScale)
      .Field("_particleSystem", &RiddleGameController::_particleSystem)
      .Field("_riddles", &RiddleGameController::_riddles)
      .Field("optionPositions", &RiddleGameController::optionPositions);
}

}  // namespace games::scene::riddles
