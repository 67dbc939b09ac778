/*
 * Shows the right or wrong popup and lets the caller await until it is hidden again. Awake
 * registers the holder in Current(), has both popups collect their animations and lays out the
 * child objects. The static ShowResultPopup finds that holder, which activates the chosen popup,
 * awaits ShopPopupAsync and deactivates it. A holder must therefore have woken before
 * ShowResultPopup is called, or it throws. Objects can be destroyed during a wait, so the code
 * that touches them afterwards tests a handle first.
 */
#include "frameworks/stages/answer_popup.h"

#include <stdexcept>

#include "engine/async/awaitables.h"
#include "engine/content/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/core/runtime.h"
#include "engine/ui/image.h"

namespace frameworks::stages {

KL_REGISTER(AnswerPopup)
KL_REGISTER(MiniGameAnswerPopup)

namespace {
// The initializer runs during static initialization, purely to add the hook; the hook clears the
// static handle so that no holder stays registered across a runtime reset.
const bool kResetHook = [] {
  engine::Runtime::AddResetHook([] { MiniGameAnswerPopup::Current() = nullptr; });
  return true;
}();

void Stretch(engine::GameObject* g) {
  auto* rect = dynamic_cast<engine::RectTransform*>(g->transform());
  if (!rect) {
    engine::Log::Error("MiniGameAnswerPopup: \"" + g->name() + "\" is not a UI rectangle");
    return;
  }
  // Anchors at the parent's opposite corners with no offset and no extra size make the rectangle
  // fill its parent.
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  rect->anchoredPosition = {0, 0};
  rect->sizeDelta = {0, 0};
}

// The robot picture: the UI image on the third child of `popup`.
engine::Image* RobotImage(engine::GameObject* popup) {
  engine::Image* image = popup->childCount() > 2 ? popup->GetChild(2)->GetComponent<engine::Image>() : nullptr;
  if (!image) engine::Log::Error("MiniGameAnswerPopup: \"" + popup->name() + "\" has no UI image on its third child");
  return image;
}

engine::Ref<engine::Sprite> LoadSprite(const char* path) {
  engine::Sprite* s = engine::Resources::Load<engine::Sprite>(path);
  if (!s) engine::Log::Error(std::string("MiniGameAnswerPopup: no sprite \"") + path + "\"");
  return s;
}
}  // namespace

void AnswerPopup::InitComponents() {
  startAnimations = engine::InterfaceRefs(gameObject()->GetComponentsInChildren<IStartAnimation>(true));
  endAnimations = engine::InterfaceRefs(gameObject()->GetComponentsInChildren<IEndAnimation>(true));
}

engine::Task<void> AnswerPopup::ShopPopupAsync() {
  engine::Ref<AnswerPopup> self(this);
  // Play comes before the wait because an animation may still report completion from an earlier
  // showing; the fades, for instance, clear that flag in PlayAnimation.
  IAwaitableAnimationExtensions::PlayAll(startAnimations);
  co_await IAwaitableAnimationExtensions::AllEnded(startAnimations);
  if (!self) co_return;
  engine::AudioSource* source = audioSource.get();
  // The voice set in content wins; an audio source on the popup itself is the fallback.
  if (!source) source = GetComponent<engine::AudioSource>();
  if (core::localization::LocalizedAudio* audio = localizedAudio.get(); audio && source) {
    source->clip = audio->GetCurrentLocaleValue();
    source->Play();
    engine::Ref<engine::AudioSource> src(source);
    // The lambda may refer to src because both live in the coroutine's frame during the wait. A
    // destroyed source counts as silent, which ends the wait.
    auto speaking = [&src] { return src && src->isPlaying(); };
    co_await engine::WaitWhile(speaking);
    if (!self) co_return;
  } else {
    // A missing remark is a content fault; the popup goes on silently rather than stall the lesson.
    engine::Log::Error("AnswerPopup: \"" + name() + "\" has no remark or no audio source");
  }
  IAwaitableAnimationExtensions::PlayAll(endAnimations);
  co_await IAwaitableAnimationExtensions::AllEnded(endAnimations);
}

engine::Ref<MiniGameAnswerPopup>& MiniGameAnswerPopup::Current() {
  static engine::Ref<MiniGameAnswerPopup> current;
  return current;
}

void MiniGameAnswerPopup::Awake() {
  // The holder that woke last is the one ShowResultPopup uses.
  Current() = this;
  if (AnswerPopup* p = rightAnswerPopup.get()) p->InitComponents();
  if (AnswerPopup* p = wrongAnswerPopup.get()) p->InitComponents();
  engine::GameObject* self = gameObject();
  Stretch(self);
  // The pictures are found by position, child 0 for right and child 1 for wrong, not through the
  // two popup fields, so the order of children in content matters.
  if (self->childCount() > 0) {
    engine::GameObject* right = self->GetChild(0);
    Stretch(right);
    if (engine::Image* image = RobotImage(right)) image->sprite = LoadSprite("AnswerPopup/RobotRight");
  }
  if (self->childCount() > 1) {
    engine::GameObject* wrong = self->GetChild(1);
    Stretch(wrong);
    if (engine::Image* image = RobotImage(wrong)) {
      image->sprite = LoadSprite("AnswerPopup/RobotWrong");
      // Whatever sits below the wrong robot's image is removed, back to front, so the indices
      // still to visit stay valid even if a child leaves the list at once. Three children are
      // visited as 2, 1, 0; the test precedes the decrement, so an empty list is skipped.
      for (size_t i = image->gameObject()->childCount(); i-- > 0;) engine::Destroy(image->gameObject()->GetChild(i));
    }
  }
}

engine::Task<void> MiniGameAnswerPopup::ShowResultPopup(bool isAnswerRight) {
  MiniGameAnswerPopup* holder = Current().get();
  if (!holder) throw std::runtime_error("No result popup is registered");
  co_await holder->ShowResultPopupInternal(isAnswerRight);
}

engine::Task<void> MiniGameAnswerPopup::ShowResultPopupInternal(bool isAnswerRight) {
  AnswerPopup* popup = (isAnswerRight ? rightAnswerPopup : wrongAnswerPopup).get();
  if (!popup) throw std::runtime_error(isAnswerRight ? "The right-answer popup is missing" : "The wrong-answer popup is missing");
  // The popup may be destroyed while it is being shown; the handle keeps the final hide from
  // touching a dead object.
  engine::Ref<AnswerPopup> keep(popup);
  popup->gameObject()->SetActive(true);
  co_await popup->ShopPopupAsync();
  if (keep) keep->gameObject()->SetActive(false);
}

void AnswerPopup::Reflect(engine::Reflector<AnswerPopup>& r) {
  r.Field("audioSource", &AnswerPopup::audioSource).Field("localizedAudio", &AnswerPopup::localizedAudio);
}

void MiniGameAnswerPopup::Reflect(engine::Reflector<MiniGameAnswerPopup>& r) {
  r.Field("rightAnswerPopup", &MiniGameAnswerPopup::rightAnswerPopup)
      .Field("wrongAnswerPopup", &MiniGameAnswerPopup::wrongAnswerPopup);
}

}  // namespace frameworks::stages
