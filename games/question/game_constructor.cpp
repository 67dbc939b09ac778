/*
 * Runs a lesson as a chain of coroutines. Init resets the run and calls Next; NextRoutine then
 * takes the old item off the screen and builds the following one, or the final scene. A press of
 * the Next button goes there directly or by way of Answered, which scores the question first.
 * active_ and activeIndex_ tell what is on screen, while currentQuestion is already the index of
 * the question to come. isAnimating_ turns presses away from one press until the next item stands.
 */
#include "games/question/game_constructor.h"

#include <exception>

#include "core/localization/localization.h"
#include "engine/async/awaitables.h"
#include "engine/core/runtime.h"
#include "engine/content/instantiate.h"
#include "engine/content/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "frameworks/question_list/kostil_zvukov.h"
#include "frameworks/utility/animation_utility.h"

namespace games::question {

KL_REGISTER(GameConstructor)

using core::localization::Locale;
using frameworks::question_list::KostilZvukov;
using frameworks::utility::AnimationUtility;

void GameConstructor::Awake() {
  maxBal = static_cast<int>(questions.size());
  Init();
}

void GameConstructor::Update() {
  if (onUpdate) {
    auto callback = onUpdate;  // the callback may replace itself
    callback();
  }
}

void GameConstructor::OnApplicationPause(bool) { frameworks::lesson_hooks::StandardLessonHooks::OnApplicationPause(); }

void GameConstructor::PlaceExitButton() {
  // One exit button per lesson, however often it restarts.
  if (exitButton_) return;
  auto* t = engine::Resources::Load<engine::GameObject>(ExitButtonTemplate);
  if (!t) {
    engine::Log::Warningf("GameConstructor: no \"{}\" template; the lesson runs without an exit button", ExitButtonTemplate);
    return;
  }
  engine::GameObject* parent = engine::GameObject::Find("Canvas");
  // The last canvas found becomes the parent; the object named "Canvas" serves only when there is
  // no canvas component at all.
  auto canvases = engine::GameObject::FindObjectsOfType<engine::Canvas>();
  if (!canvases.empty()) parent = canvases.back()->gameObject();
  exitButton_ = engine::Instantiate(t, parent, false);
}

void GameConstructor::Init() {
  PlaceExitButton();
  if (engine::Text* caption = NextButton()) {
    switch (core::localization::Localization::Instance().currentLocale) {
      case Locale::Uz: caption->setText("Keyingi"); break;
      case Locale::En: caption->setText("Next"); break;
      default: caption->setText("Далее"); break;
    }
  }
  // All of this is reset before Next, since NextRoutine knows the start of a run by
  // currentQuestion being -1.
  score = 0;
  currentQuestion = -1;
  onUpdate = nullptr;
  active_ = Active::None;
  activeIndex_ = -1;
  if (engine::GameObject* help = GetHelpButtonParent()) help->SetActive(false);
  // The last run may have left the button disabled, as InputAnswer::CheckNext does while a field
  // is blank.
  SetNextInteractable(true);
  RegisterLessonStart();
  Next();
}

void GameConstructor::Next() {
  StartRoutine([this] { return NextRoutine(); });
}

engine::Task<void> GameConstructor::NextRoutine() {
  // The first pass builds only the introduction. Without one it asks for a second pass at once,
  // which finds nothing on screen and so skips the exit and the pause.
  if (currentQuestion == -1) {
    currentQuestion = 0;
    const bool intro = main.Init(this);
    active_ = intro ? Active::Introduction : Active::None;
    isAnimating_ = false;
    if (!intro) Next();
    co_return;
  }
  if (active_ == Active::Introduction) {
    co_await main.introduction.SceneOut();
    co_await engine::Delay(1000);
    // The old item's callback runs on until it has left; it is dropped before the next Init, which
    // may set its own.
    onUpdate = nullptr;
  } else if (Question* q = GetCurrentQuestion()) {
    co_await q->SceneOut();
    co_await engine::Delay(1000);
    onUpdate = nullptr;
  }
  active_ = Active::None;
  // With two questions currentQuestion is 1 while the first is shown and 2 while the second is, so
  // the press after the second ends the lesson. An empty list ends it right after the
  // introduction.
  if (CheckTaskComplete()) {
    TaskCompleted();
    co_return;
  }
  const int index = currentQuestion;
  co_await questions[index].Init(this);
  // Set only once the build is done: until then GetCurrentQuestion gives null and TakesAnswers is
  // false.
  active_ = Active::Question;
  activeIndex_ = index;
  isAnimating_ = false;
  ++currentQuestion;
}

void GameConstructor::NextButtonCLicked() {
  if (isAnimating_) return;
  // Raised before any routine starts, so a second press cannot score the same question twice; it
  // stays up through the feedback, the exit and the build.
  isAnimating_ = true;
  if (auto* s = GetSoundsAudioSource()) s->Stop();
  Question* q = GetCurrentQuestion();
  // A question whose game could not be built is passed like one without an answer.
  if (q && currentQuestion >= 1 && q->HasAnswer() && q->game()) {
    StartRoutine([this] { return Answered(); });
    return;
  }
  if (active_ == Active::Introduction || q) Next();
  // Otherwise the first question is still being built; its build clears the flag.
}

engine::Task<void> GameConstructor::Answered() {
  Question* q = GetCurrentQuestion();
  if (!q) co_return;
  // The answer is frozen before it is judged: FindPair, for one, clears canMakeLine here.
  q->ChangeStateAfterAnswer();
  const bool right = q->CheckAnswer();
  // A wrong answer takes a point off: four right and one wrong give 3, and the score can fall
  // below zero. It is recorded before the feedback, which may end early.
  score += right ? 1 : -1;
  RegisterAnswer(right);
  co_await AnswerEffect(right);
  co_await engine::Delay(500);
  Next();
}

engine::Task<void> GameConstructor::CorrectAnswerEffect() { return AnswerEffect(true); }
engine::Task<void> GameConstructor::WrongAnswerEffect() { return AnswerEffect(false); }

engine::Task<void> GameConstructor::AnswerEffect(bool right) {
  KostilZvukov* phrases = right ? KostilZvukov::CorrectAnswerDatabase() : KostilZvukov::WrongAnswerDatabase();
  engine::Ref<TextFrame> frame(right ? main.CorrectAnswerTextFrame() : main.WrongAnswerTextFrame());
  if (!phrases || !frame) {
    engine::Log::Error("GameConstructor: no answer feedback to show; the lesson goes on without it");
    co_return;
  }
  frameworks::question_list::Tuple2 phrase;
  try {
    phrase = phrases->GetRandomSound(core::localization::Localization::Instance().currentLocale);
  } catch (const std::exception& e) {
    engine::Log::Errorf("GameConstructor: {}", e.what());
    co_return;
  }
  frame->SetText(phrase.text);
  SetCurrentAudioClip(phrase.audio);
  PlayCurrentAudioClip();
  frame->gameObject()->SetActive(true);
  engine::Ref<engine::Renderer> sprite(frame->spriteRenderer());
  engine::Ref<engine::Renderer> text(TextRenderer(frame->TextObject()));
  // The backdrop's fade is not awaited, so it runs alongside the text's; only the text's fade
  // holds up the routine.
  if (sprite) AnimationUtility::FadeIn(sprite).Forget();
  if (text) co_await AnimationUtility::FadeIn(text);
  co_await engine::Delay(800);
  if (sprite) AnimationUtility::FadeOut(sprite).Forget();
  if (text) co_await AnimationUtility::FadeOut(text);
}

void GameConstructor::TaskCompleted() {
  RegisterLessonEnd();
  engine::GameObject* parent = engine::GameObject::Create("Final Scene");
  // Each run gets a fresh object for its final scene, which Restart destroys.
  parent->SetParent(gameObject(), true);
  finalSceneParent = parent;
  active_ = Active::Final;
  finalScene.Init(this, parent);
}

void GameConstructor::RestartGame() {
  // The reset button stays pressable while it scales out: one restart at a time.
  if (restarting_ || !finalSceneParent) return;
  restarting_ = true;
  StartRoutine([this] { return Restart(); });
}

engine::Task<void> GameConstructor::Restart() {
  co_await finalScene.SceneOut();
  if (finalSceneParent) engine::Destroy(finalSceneParent.get());
  // RestartGame tests this reference, so once restarting_ falls, the empty reference turns presses
  // away until the next final scene.
  finalSceneParent.reset();
  co_await engine::WaitForSeconds(0.5);
  if (auto* s = GetSoundsAudioSource()) s->Stop();
  restarting_ = false;
  Init();
}

Question* GameConstructor::GetCurrentQuestion() {
  // The pointer goes into the questions vector, so it must not be kept across a change of that
  // list.
  if (active_ != Active::Question || activeIndex_ < 0 || activeIndex_ >= static_cast<int>(questions.size())) return nullptr;
  return &questions[activeIndex_];
}

void GameConstructor::PlayCurrentAudioClip() {
  auto* s = GetSoundsAudioSource();
  if (s && main.currentSound) s->PlayOneShot(main.currentSound);
}

void GameConstructor::SetNextInteractable(bool on) const {
  if (auto* b = GetNextButton()) b->setInteractable(on);
}

engine::Text* GameConstructor::NextButton() const {
  auto* b = GetNextButton();
  return b ? b->GetComponentInChildren<engine::Text>(true) : nullptr;
}

engine::GameObject* GameConstructor::GetHelpButtonParent() const {
  auto* b = GetHelpButton();
  return b ? b->gameObject()->parent() : nullptr;
}

void GameConstructor::Reflect(engine::Reflector<GameConstructor>& r) {
  r.Field("main", &GameConstructor::main)
      .Field("questions", &GameConstructor::questions)
      .Field("finalScene", &GameConstructor::finalScene)
      .Method("NextButtonCLicked", &GameConstructor::NextButtonCLicked)
      .Method("RestartGame", &GameConstructor::RestartGame);
}

}  // namespace games::question
