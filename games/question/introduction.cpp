/*
 * Builds the enabled parts of an opening screen, brings them in, plays a clip and later takes them
 * out. Init clones or creates the parts as inactive objects, collects their renderers in
 * animatedObjects and starts Show as a routine, so it has to run before either scene method has
 * anything to move. SceneIn and SceneOut both work on that one list, and SceneOut ends by
 * destroying the parent that Init was given. Texts and sound are resolved to the current language
 * at the moment they are used.
 */
#include "games/question/introduction.h"

#include "engine/async/awaitables.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "games/question/game_constructor.h"

namespace games::question {

namespace {

// An absent position leaves the object where its creation put it; a present one also sets the
// depth to 0.
void PlaceAt(engine::GameObject* g, const std::optional<frameworks::utility::Position2D>& p) {
  if (p) g->transform()->setLocalPosition({p->X(), p->Y(), 0});
}

}  // namespace

// An id of 0 means that no database entry was assigned, so the entered text is returned without a
// lookup. With id 7 the entry's value is returned, or the entered text if the lookup finds
// nothing.
std::string Introduction::ShownText(int id, const std::string& asEntered) const {
  if (id == 0) return asEntered;
  // A text missing from the database keeps the text as entered.
  const core::localization::LocalizedString* s =
      core::localization::LocalizedDatabase::LookUp(localizedDatabase.get(), id, "Introduction");
  return s ? core::localization::LocalizedStringExtensions::GetCurrentLocaleValue(*s) : asEntered;
}

// The localized clip wins when it has one for the current language; otherwise the plain clip is
// returned, which may itself be empty.
engine::Ref<engine::AudioClip> Introduction::SpokenClip() const {
  engine::AudioClip* spoken = localizedIntroductionAudio ? localizedIntroductionAudio->GetCurrentLocaleValue() : nullptr;
  return spoken ? engine::Ref<engine::AudioClip>(spoken) : introductionAudio;
}

void Introduction::Init(engine::GameObject* introductionParent, GameConstructor* constructor) {
  parentObject = introductionParent;
  gameConstructor = constructor;
  // A repeated Init must not animate the parts of the earlier one.
  animatedObjects.clear();
  if (hasIntroductionText) {
    if (engine::TextMesh3D* t = CloneText(constructor->GetMainTextObject(), introductionParent, "Introduction")) {
      t->text = ShownText(introductionTextId, IntroductionText);
      t->gameObject()->SetActive(false);
      animatedObjects.emplace_back(TextRenderer(t));
      PlaceAt(t->gameObject(), introductionTextPosition);
    }
  }
  if (hasIntroductionImage) {
    engine::SpriteRenderer* sr = NewSprite("Introduction Image", introductionImage, introductionParent);
    sr->gameObject()->SetActive(false);
    animatedObjects.emplace_back(sr);
    PlaceAt(sr->gameObject(), introductionImagePosition);
  }
  if (hasHeaderText) {
    if (engine::TextMesh3D* t = CloneText(constructor->GetHeaderTextObject(), introductionParent, "Introduction")) {
      t->text = ShownText(headerTextId, headerText);
      t->gameObject()->SetActive(false);
      animatedObjects.emplace_back(TextRenderer(t));
      PlaceAt(t->gameObject(), headerTextPosition);
    }
  }
  // The routine keeps a bare pointer to this object, so the object must stay alive and in place
  // until Show has finished.
  constructor->Run([this] { return Show(); });
}

engine::Task<void> Introduction::Show() {
  co_await engine::Delay(1000);
  co_await SceneIn();
  // By now about 2 s have passed: the 1000 ms above and the 1000 ms inside SceneIn. The clip
  // therefore starts after the entrance, not during it.
  if (hasIntroductionAudio && gameConstructor) {
    gameConstructor->SetCurrentAudioClip(SpokenClip());
    gameConstructor->PlayCurrentAudioClip();
  }
}

engine::Task<void> Introduction::SceneIn() {
  EnterAll(animatedObjects, animationInType);
  co_await engine::Delay(1000);
}

engine::Task<void> Introduction::SceneOut() {
  // The parts leave by the way they came: a scale exit scales, a fade exit fades.
  LeaveAll(animatedObjects, animationOutType);
  co_await engine::Delay(1000);
  for (const auto& r : animatedObjects)
    if (r) r->gameObject()->SetActive(false);
  // Destroying the parent must come after the wait, or the exit animations would lose their
  // objects midway.
  if (parentObject) engine::Destroy(parentObject.get());
}

void Introduction::Reflect(engine::Reflector<Introduction>& r) {
  r.Field("hasIntroductionText", &Introduction::hasIntroductionText)
      .Field("hasHeaderText", &Introduction::hasHeaderText)
      .Field("hasIntroductionAudio", &Introduction::hasIntroductionAudio)
      .Field("hasIntroductionImage", &Introduction::hasIntroductionImage)
      .Field("NextButtonText", &Introduction::NextButtonText)
      .Field("IntroductionText", &Introduction::IntroductionText)
      .Field("introductionTextPosition", &Introduction::introductionTextPosition)
      .Field("headerText", &Introduction::headerText)
      .Field("headerTextPosition", &Introduction::headerTextPosition)
      .Field("introductionImage", &Introduction::introductionImage)
      .Field("introductionImagePosition", &Introduction::introductionImagePosition)
      .Field("introductionAudio", &Introduction::introductionAudio)
      .Field("localizedDatabase", &Introduction::localizedDatabase)
      .Field("introductionTextId", &Introduction::introductionTextId)
      .Field("headerTextId", &Introduction::headerTextId)
      .Field("localizedIntroductionAudio", &Introduction::localizedIntroductionAudio)
      .Field("animationInType", &Introduction::animationInType)
      .Field("animationOutType", &Introduction::animationOutType);
}

}  // namespace games::question
