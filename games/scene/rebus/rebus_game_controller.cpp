/*
 * Runs a series of picture puzzles solved by typing. StartGame resets the run and NextLevel moves
 * it forward; CheckAnswer leaves the level alone on a wrong word and hands a right one to
 * RightAnswer, which waits for the sparks and then calls NextLevel. When the level number reaches
 * the question count, EndSequence takes over. Two members tie the coroutines together:
 * animationPlaying blocks checks and hints while a right answer plays out, and a change of
 * fadeGeneration_ stops the flashes begun before it. The coroutines hold a Ref to the controller
 * and test it again after waiting.
 */
#include "games/scene/rebus/rebus_game_controller.h"

#include <cmath>

#include "core/lesson_stats/lesson_statistic.h"
#include "engine/async/awaitables.h"
#include "engine/content/instantiate.h"
#include "engine/content/resources.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/text/case_mapping.h"
#include "engine/text/utf8.h"
#include "engine/time/time.h"
#include "frameworks/utility/animation_utility.h"

namespace games::scene::rebus {

KL_REGISTER(RebusGameController)

using core::lesson_stats::LessonStatistic;
using frameworks::lesson_hooks::StandardLessonHooks;
using frameworks::utility::AnimationUtility;

engine::Ref<RebusGameController> RebusGameController::Instance;

namespace {

// Works on whole code points. The run from tab to carriage return takes in the line breaks, and
// the U+2000 run ends at U+200A, so a zero-width space (U+200B) does not count as blank.
bool IsBlank(char32_t c) {
  return c == U' ' || (c >= U'\t' && c <= U'\r') || c == U'\u00A0' || c == U'\u1680' || (c >= U'\u2000' && c <= U'\u200A') ||
         c == U'\u2028' || c == U'\u2029' || c == U'\u202F' || c == U'\u205F' || c == U'\u3000' || c == U'\u0085';
}

// Decoding comes first because blanks such as U+00A0 take several bytes in UTF-8 and could not be
// matched byte by byte. For " cat " b stops at 1 and e at 4, so three characters are kept; for a
// text of blanks alone b meets e and the result is empty.
std::string Trim(const std::string& s) {
  std::u32string cps = engine::text::DecodeUtf8(s);
  size_t b = 0, e = cps.size();
  while (b < e && IsBlank(cps[b])) ++b;
  while (e > b && IsBlank(cps[e - 1])) --e;
  return engine::text::EncodeUtf8(std::u32string_view(cps).substr(b, e - b));
}

// Only the alpha: a hint drawn in a dark colour stays readable on a light page.
void SetAlpha(engine::Graphic* g, float alpha) {
  if (g) g->color.a = alpha;
}

void Show(const engine::Ref<engine::GameObject>& g, bool shown) {
  if (g) g->SetActive(shown);
}

}  // namespace

void RebusGameController::Awake() {
  // The newest controller stays; an earlier live one goes.
  if (Instance && Instance.get() != this) engine::Runtime::Destroy(Instance->gameObject());
  Instance = engine::Ref<RebusGameController>(this);
}

void RebusGameController::OnDestroy() {
  // EndSequence creates the end particles without naming a parent, so they are removed here by
  // hand.
  if (endPS) engine::Runtime::Destroy(endPS.get());
  endPS.reset();
}

// The interface is active only while Init sets it up; Init hides it again as its last step.
// StartGame must therefore come after Start, or the interface of the running game would be hidden.
void RebusGameController::Start() {
  Show(UIElements, true);
  Init();
}

void RebusGameController::Init() {
  Show(RepeatButton, false);
  animationPlaying = false;
  if (TitleTextObject) TitleTextObject->setText(core::localization::LocalizedStringExtensions::GetCurrentLocaleValue(TitleText));
  SetAlpha(HintTextObject.get(), 0);
  SetAlpha(incorrectImage.get(), 0);
  // A child's typed text is shown as typed, never read as markup.
  if (inputField && inputField->textComponent) inputField->textComponent->supportRichText = false;
  if (HintButton) {
    // The listener keeps a Ref instead of a bare this, so a click that comes after the controller
    // is gone does nothing.
    engine::Ref<RebusGameController> self(this);
    HintButton->onClick.AddListener([self] {
      if (self) self->ShowHint();
    });
  }
  // Makes the second spark source as a mirror image: a source at local x = 3 gets a twin at x =
  // -3. The position is set while the copy still has the original's parent, so both are measured
  // in the same space, and only then does the copy move under this controller.
  if (_particleSystem) {
    engine::Transform* t = _particleSystem->transform();
    const engine::Vector3 p = t->localPosition();
    engine::GameObject* copy = engine::Instantiate(_particleSystem->gameObject(), t->parent() ? t->parent()->gameObject() : nullptr, false);
    copy->transform()->setLocalPosition(engine::Vector3(-p.x, p.y, 0));
    copy->transform()->SetParent(transform(), true);
    _particleSystem2 = copy->GetComponent<engine::ParticleSystem>();
  }
  Show(UIElements, false);
}

void RebusGameController::OnApplicationPause(bool) { StandardLessonHooks::OnApplicationPause(); }

// Serves a first run and a repeat alike, so it also undoes what EndSequence left behind: the end
// particles, the end picture and the Repeat button.
void RebusGameController::StartGame(engine::GameObject* introParent) {
  if (endPS) engine::Runtime::Destroy(endPS.get());
  endPS.reset();
  if (UIElements) {
    UIElements->SetActive(true);
    // EndSequence scales this object out, so another run needs its full size back.
    UIElements->transform()->setLocalScale(engine::Vector3(1, 1, 1));
  }
  if (introParent) introParent->SetActive(false);
  Show(EndGameImage, false);
  Show(RepeatButton, false);
  animationPlaying = false;
  // NextLevel adds one before it reads a question, so -1 leads to question 0.
  currentLevel = -1;
  // Must precede NextLevel: with an empty question list that call goes straight to EndSequence,
  // which records the lesson's end.
  RegisterLessonStart();
  NextLevel();
}

// The end test compares for equality, so once the run is over StartGame has to reset the level
// before this is called again.
void RebusGameController::NextLevel() {
  ++currentLevel;
  if (inputField) inputField->setText("");
  SetAlpha(HintTextObject.get(), 0);
  SetAlpha(incorrectImage.get(), 0);
  ++fadeGeneration_;  // running flashes see it and stop
  // Tested after the increment and before the list is indexed: with 3 questions, level 3 ends the
  // run and no fourth question is read.
  if (CheckTaskComplete()) {
    TaskCompleted();
    return;
  }
  const SpriteAndText& q = Questions[static_cast<size_t>(currentLevel)];
  if (RebusImagePlaceholder) RebusImagePlaceholder->sprite = q.sprite;
  // The hint is filled in now but stays invisible, its alpha being 0 until ShowHint fades it in.
  if (HintTextObject) HintTextObject->setText(engine::text::ToUpper(Trim(core::localization::LocalizedStringExtensions::GetCurrentLocaleValue(q.text))));
}

std::string RebusGameController::CurrentAnswer() const {
  if (currentLevel < 0 || currentLevel >= static_cast<int>(Questions.size())) return {};
  return Trim(core::localization::LocalizedStringExtensions::GetCurrentLocaleValue(Questions[static_cast<size_t>(currentLevel)].text));
}

// "Cat" matches an answer stored as " cat ", but "cat " with a typed trailing blank does not.
// CurrentAnswer has trimmed already; trimming here lets a raw answer be passed as well.
bool RebusGameController::IsRightAnswer(const std::string& typed, const std::string& answer) {
  return engine::text::EqualsIgnoreCase(typed, Trim(answer));
}

void RebusGameController::CheckAnswer() {
  // A second press during the sparks is dropped; otherwise one puzzle could be scored twice and
  // the next one skipped.
  if (animationPlaying) return;
  if (currentLevel < 0 || currentLevel >= static_cast<int>(Questions.size())) return;  // before the start, after the end
  const std::string typed = inputField ? inputField->text() : std::string();
  if (IsRightAnswer(typed, CurrentAnswer())) {
    RightAnswer(engine::Ref<RebusGameController>(this)).Forget();
    return;
  }
  // Each wrong try is recorded, and the level and the typed text stay for another attempt.
  RegisterAnswer(false);
  ShowIncorrect();
}

// Static, with the controller passed as a Ref, because the coroutine outlives the call that starts
// it and the controller may be destroyed meanwhile.
engine::Task<void> RebusGameController::RightAnswer(engine::Ref<RebusGameController> self) {
  self->animationPlaying = true;
  // A cross still fading from an earlier try would contradict the sparks.
  ++self->fadeGeneration_;
  SetAlpha(self->incorrectImage.get(), 0);
  if (self->_particleSystem) self->_particleSystem->Play();
  if (self->_particleSystem2) self->_particleSystem2->Play();
  self->RegisterAnswer(true);
  // A particle born at the very end of the emission still lives its whole lifetime, so the two are
  // added: duration 1 and lifetime 0.5 give 1500 ms. Without the second system the wait is 0.
  double wait = 0;
  if (engine::ParticleSystem* ps = self->_particleSystem2.get()) wait = ps->duration + ps->startLifetime;
  co_await engine::Delay(static_cast<int64_t>(std::lround(wait * 1000)));
  if (!self) co_return;
  self->animationPlaying = false;
  self->NextLevel();
}

void RebusGameController::ShowHint() {
  if (animationPlaying || !HintTextObject) return;
  // The current generation is handed over by value, so a later increase marks this flash as
  // outdated.
  Flash(engine::Ref<RebusGameController>(this), engine::Ref<engine::Graphic>(HintTextObject.get()), fadeGeneration_).Forget();
}

void RebusGameController::ShowIncorrect() {
  if (!incorrectImage) return;
  Flash(engine::Ref<RebusGameController>(this), engine::Ref<engine::Graphic>(incorrectImage.get()), fadeGeneration_).Forget();
}

engine::Task<void> RebusGameController::Flash(engine::Ref<RebusGameController> self, engine::Ref<engine::Graphic> graphic,
                                              int generation) {
  // An outdated flash just stops and leaves the alpha where it is. Whoever raises the generation
  // resets the graphic: NextLevel clears both the hint and the cross, RightAnswer only the cross.
  auto live = [&] { return self && graphic && self->fadeGeneration_ == generation; };
  while (live() && graphic->color.a < 1) {
    // Alpha grows by the frame time, so a fade takes about a second at any frame rate; the clamp
    // keeps the last step from passing 1.
    SetAlpha(graphic.get(), std::min(1.f, graphic->color.a + static_cast<float>(engine::Time::deltaTime())));
    co_await engine::NextFrame();
  }
  if (!live()) co_return;
  co_await engine::WaitForSeconds(1);
  while (live() && graphic->color.a > 0) {
    SetAlpha(graphic.get(), std::max(0.f, graphic->color.a - static_cast<float>(engine::Time::deltaTime())));
    co_await engine::NextFrame();
  }
}

void RebusGameController::TaskCompleted() { EndSequence(engine::Ref<RebusGameController>(this)).Forget(); }

engine::Task<void> RebusGameController::EndSequence(engine::Ref<RebusGameController> self) {
  // Recorded before the first wait, so the lesson's end counts even if the controller is destroyed
  // during the animation.
  self->RegisterLessonEnd();
  co_await AnimationUtility::ScaleOut(self->UIElements, 1);
  if (!self) co_return;
  if (self->EndGameImage) {
    self->EndGameImage->SetActive(true);
    // Not awaited: the picture grows while the 400 ms delay before the particles is already
    // running.
    AnimationUtility::ScaleIn(self->EndGameImage, 1).Forget();
  }
  co_await engine::Delay(400);
  if (!self) co_return;
  if (engine::GameObject* tpl = engine::Resources::Load<engine::GameObject>("EndPS")) {
    if (self->endPS) engine::Runtime::Destroy(self->endPS.get());
    engine::GameObject* ps = engine::Instantiate(tpl, engine::Vector3(0, -5, 0), engine::Quaternion(1, 0, 0, 0));
    self->endPS = ps;
    if (auto* system = ps->GetComponentInChildren<engine::ParticleSystem>(true)) system->Play();
  } else {
    // A missing template costs only the particles; the Repeat button below still appears.
    engine::Log::Error("RebusGameController: the template \"EndPS\" is missing; no end particles");
  }
  if (self->RepeatButton) {
    self->RepeatButton->SetActive(true);
    AnimationUtility::ScaleIn(self->RepeatButton, 1).Forget();
  }
}

// NextLevel relies on this right after its increment. Before StartGame the level is -1, so even an
// empty question list does not count as complete.
bool RebusGameController::CheckTaskComplete() { return currentLevel == static_cast<int>(Questions.size()); }

void RebusGameController::RegisterLessonStart() { StandardLessonHooks::RegisterLessonStart(); }
void RebusGameController::RegisterLessonEnd() { StandardLessonHooks::RegisterLessonEnd(); }
void RebusGameController::RegisterAnswer(bool isAnswerRight) { StandardLessonHooks::RegisterAnswer(isAnswerRight); }

void RebusGameController::Reflect(engine::Reflector<RebusGameController>& r) {
  // Only what the scene sets up is listed; the level, the flags and the objects made at run time
  // are left out.
  r.Field("TitleText", &RebusGameController::TitleText)
      .Field("TitleTextObject", &RebusGameController::TitleTextObject)
      .Field("HintTextObject", &RebusGameController::HintTextObject)
      .Field("HintButton", &RebusGameController::HintButton)
      .Field("inputField", &RebusGameController::inputField)
      .Field("RebusImagePlaceholder", &RebusGameController::RebusImagePlaceholder)
      .Field("incorrectImage", &RebusGameController::incorrectImage)
      .Field("UIElements", &RebusGameController::UIElements)
      .Field("Questions", &RebusGameController::Questions)
      .Field("_particleSystem", &RebusGameController::_particleSystem)
      .Field("RepeatButton", &RebusGameController::RepeatButton)
      .Field("EndGameImage", &RebusGameController::EndGameImage)
      .Field("introPanel", &RebusGameController::introPanel);
  // The name "StartGame" is bound to StartFromIntro, which takes no argument and supplies
  // introPanel itself.
  r.Method("StartGame", &RebusGameController::StartFromIntro).Method("CheckAnswer", &RebusGameController::CheckAnswer);
}

}  // namespace games::scene::rebus
