/*
 * Runs a paged quiz from one index, currentLevelPos, which nextImg raises and Previous lowers
 * while one child object is shown per page. Start prepares the question pages and calls
 * Initialize, which sets the index to -1 and lets nextImg open page 0; ReloadGame goes through
 * Initialize again. Update turns the pointer into a hovered and a chosen object, and
 * CheckIfCorrectSelected compares the chosen one with the page's right object. A wrong check
 * clears `correct`, which is read at the lesson end to decide whether a score is set.
 */
#include "games/tasks/colour_quiz/color_game_controller.h"

#include <string>

#include "core/lesson_stats/lesson_statistic.h"
#include "core/lesson_stats/server_requests.h"
#include "engine/content/instantiate.h"
#include "engine/content/resources.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/physics/colliders_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/sprite_renderer.h"
#include "frameworks/sequencers/game_manager.h"
#include "frameworks/tasks/level_randoms.h"
#include "frameworks/utility/timeout.h"
#include "games/tasks/option_games/shake_object.h"
#include "games/tasks/toolkit/pointer_world.h"

namespace games::tasks::colour_quiz {

KL_REGISTER(ColorGameController)

using core::lesson_stats::LessonStatistic;
using core::lesson_stats::ServerRequests;

namespace {

constexpr float kHoverScale = 1.2f;

void SetScale(engine::GameObject* g, float s) {
  if (g) g->transform()->setLocalScale({s, s, s});
}

// Restores full opacity along with the colour, so it also undoes Dim.
void Whiten(engine::GameObject* g) {
  if (!g) return;
  if (auto* r = g->GetComponent<engine::SpriteRenderer>()) r->color = engine::Color::white();
}

// Subtracts rather than sets: a white sprite goes to alpha 0.5, and a second Dim without a Whiten
// between would take it to 0.
void Dim(engine::GameObject* g) {
  if (!g) return;
  if (auto* r = g->GetComponent<engine::SpriteRenderer>()) r->color.a -= 0.5f;
}

// Binds a member function to a button. The listener holds a Ref and tests it, so a press after the
// controller is gone does nothing; an unassigned button is skipped.
template <class F>
void OnClick(const engine::Ref<engine::Button>& button, engine::Ref<ColorGameController> self, F method) {
  if (!button) return;
  button->onClick.AddListener([self, method] {
    if (self) (self.get()->*method)();
  });
}

void Show(const engine::Ref<engine::Button>& b, bool shown) {
  if (b) b->gameObject()->SetActive(shown);
}

void Interactable(const engine::Ref<engine::Button>& b, bool on) {
  if (b) b->setInteractable(on);
}

}  // namespace

// Added at construction so that the randomizer is already in the holder when Initialize calls
// ObjectInit and Randomize.
ColorGameController::ColorGameController() {
  RandomHolder.randoms.push_back(std::make_shared<frameworks::tasks::LevelRandom>());
}

void ColorGameController::Awake() {
  const engine::Ref<ColorGameController> self(this);
  OnClick(_nextButton, self, &ColorGameController::nextImg);
  OnClick(_previousButton, self, &ColorGameController::Previous);
  OnClick(_checkButton, self, &ColorGameController::CheckIfCorrectSelected);
  OnClick(_reloadButton, self, &ColorGameController::ReloadGame);
}

// With 20 children and SubtractElements 3 there are 17 pages, indices 0 to 16. Subtracting more
// than there are gives 0, not a negative count.
int ColorGameController::PageCount() const {
  const int n = static_cast<int>(gameObject()->childCount()) - SubtractElements;
  return n < 0 ? 0 : n;
}

// Null outside the range, which covers the index -1 before the first page and the index past the
// last one; callers test the result instead of the index.
engine::GameObject* ColorGameController::PageAt(int index) const {
  if (index < 0 || index >= PageCount()) return nullptr;
  return gameObject()->GetChild(static_cast<size_t>(index));
}

void ColorGameController::Start() {
  if (UIElements) UIElements->SetActive(true);
  Show(_checkButton, false);
  for (int p = _questionnireStartIndex; p < PageCount(); ++p) {
    engine::GameObject* page = PageAt(p);
    for (size_t i = 0; i < page->childCount(); ++i) {
      engine::GameObject* item = page->GetChild(i);
      // Update finds objects through their colliders, so each item on a question page needs one;
      // an existing box is kept.
      if (!item->GetComponent<engine::BoxCollider2D>()) item->AddComponent<engine::BoxCollider2D>();
    }
  }
  Initialize();
}

// Shared by the first start and the reload. It undoes the finished state, in which Next is
// disabled and Reload shown, and ends with nextImg raising -1 to 0.
void ColorGameController::Initialize() {
  RandomHolder.ObjectInit(gameObject());
  RandomHolder.Randomize();
  currentLevelPos = -1;
  // Each play-through is judged on its own checks, not on a wrong check of an earlier one.
  correct = true;
  Interactable(_previousButton, false);
  Show(_reloadButton, false);
  Interactable(_nextButton, true);
  nextImg();
}

void ColorGameController::ClearBurst() {
  if (_particleSystem) _particleSystem->Clear();
}

// Works in a fixed order: the lesson end is judged on the page being left, then the index moves,
// then the new index is tested for completion, and after that the new page is opened. With 14
// pages, Next on page 13 posts the lesson and then finishes, as 14 reaches PageCount; with 20
// pages it posts and opens page 14.
void ColorGameController::nextImg() {
  if (currentLevelPos == kLastLessonPage) {
    RegisterLessonEnd();
    // Page 13 can be left again after going back, so the earlier end particles are removed before
    // new ones are made.
    if (endPS) engine::Destroy(endPS.get());
    if (engine::GameObject* tpl = engine::Resources::Load<engine::GameObject>("EndPS")) {
      endPS = engine::Instantiate(tpl, engine::Vector3(0, -5, 0), engine::Quaternion(1, 0, 0, 0));
      if (auto* system = endPS->GetComponentInChildren<engine::ParticleSystem>(true)) system->Play();
    } else {
      engine::Log::Error("ColorGameController: the template \"EndPS\" is missing; no end particles");
    }
  }
  const int previous = currentLevelPos;
  currentLevelPos += 1;
  // The index stays at PageCount after the finish; that makes Previous return early until
  // ReloadGame resets it.
  if (CheckTaskComplete()) {
    Show(_reloadButton, true);
    Interactable(_nextButton, false);
    ClearBurst();
    if (_mainTextObject) _mainTextObject->text.clear();
    if (engine::GameObject* page = PageAt(previous)) page->SetActive(false);
    Interactable(_previousButton, false);
    return;
  }
  const int index = currentLevelPos;
  // Opening the first question page with Next sets the start time, so reading the learning pages
  // does not count towards the duration.
  if (index == _questionnireStartIndex) LessonStatistic::SetStartLessonTime();
  if (OnQuestionPage(index)) {
    // Runs after the index has moved, so it resets the objects of the page about to open, which
    // may still be dimmed or enlarged from an earlier visit.
    RevertChosenAndHoveredObjects();
    ClearBurst();
    // On a question page Next gives way to Check, and a right choice brings it back through Wait.
    Show(_nextButton, false);
    Show(_checkButton, true);
  }
  if (index > 0) {
    if (engine::GameObject* page = PageAt(previous)) page->SetActive(false);
    Interactable(_previousButton, true);
  }
  ShowPage(index);
}

// Hiding the old page is left to the caller. A page beyond the end of Texts gets an empty caption
// rather than the one before.
void ColorGameController::ShowPage(int index) {
  if (_mainTextObject) {
    if (index >= 0 && static_cast<size_t>(index) < Texts.size())
      _mainTextObject->text = core::localization::LocalizedStringExtensions::GetCurrentLocaleValue(Texts[static_cast<size_t>(index)]);
    else
      _mainTextObject->text.clear();
  }
  if (engine::GameObject* page = PageAt(index)) page->SetActive(true);
}

void ColorGameController::Previous() {
  if (currentLevelPos <= 0 || CheckTaskComplete()) return;
  // Has to come before the index changes, because CurrentLevelObject looks the page up by it.
  if (engine::GameObject* page = CurrentLevelObject()) page->SetActive(false);
  currentLevelPos -= 1;
  ShowPage(currentLevelPos);
  if (OnQuestionPage(currentLevelPos)) {
    Show(_nextButton, false);
    Show(_checkButton, true);
  } else {
    Show(_nextButton, true);
    Show(_checkButton, false);
    if (currentLevelPos == 0) Interactable(_previousButton, false);
  }
}

void ColorGameController::WhitenPage() {
  engine::GameObject* page = CurrentLevelObject();
  if (!page) return;
  for (size_t i = 0; i < page->childCount(); ++i) Whiten(page->GetChild(i));
}

// Expects the page to be white, as Dim lowers whatever alpha it finds.
void ColorGameController::DimOthers(engine::GameObject* except) {
  engine::GameObject* page = CurrentLevelObject();
  if (!page) return;
  for (size_t i = 0; i < page->childCount(); ++i)
    if (page->GetChild(i) != except) Dim(page->GetChild(i));
}

void ColorGameController::RevertChosenAndHoveredObjects() {
  _chosenObject = nullptr;
  _hoveredObject = nullptr;
  engine::GameObject* page = CurrentLevelObject();
  if (!page) return;
  for (size_t i = 0; i < page->childCount(); ++i) {
    SetScale(page->GetChild(i), 1);
    Whiten(page->GetChild(i));
  }
}

// Hovering enlarges an object and pressing chooses it. From a white page, pressing A dims the
// others to 0.5; pressing B then dims A and whitens B; pressing B again whitens the page and
// leaves nothing chosen, as does a press on empty space.
void ColorGameController::Update() {
  const engine::Vector3 screen = engine::Input::mousePosition();
  // The buttons' blockers live in screen space.
  if (engine::Collider2D* blocker = engine::Physics2D::OverlapPoint({screen.x, screen.y}))
    if (blocker->gameObject()->CompareTag("Ignore")) return;
  engine::Collider2D* hitCollider = engine::Physics2D::OverlapPoint(PointerWorld());
  engine::GameObject* hit = hitCollider ? hitCollider->gameObject() : nullptr;
  if (hit) {
    if (hit != _hoveredObject.get() && hit != _chosenObject.get()) {
      _hoveredObject = hit;
      SetScale(hit, kHoverScale);
    }
  } else if (_hoveredObject) {
    SetScale(_hoveredObject.get(), 1);
    _hoveredObject = nullptr;
  }
  if (!engine::Input::GetMouseButtonDown(0)) return;
  if (hit) {
    if (_chosenObject && _chosenObject.get() != hit) {
      Dim(_chosenObject.get());
      SetScale(_chosenObject.get(), 1);
      _chosenObject = hit;
      Whiten(hit);
      // Forgetting the hover keeps the new choice enlarged when the pointer leaves, since the
      // branch for empty space shrinks the hovered object.
      _hoveredObject = nullptr;
    } else if (_chosenObject) {
      WhitenPage();
      _chosenObject = nullptr;
    } else {
      _chosenObject = hit;
      DimOthers(hit);
    }
  } else if (_chosenObject) {
    SetScale(_chosenObject.get(), 1);
    _chosenObject = nullptr;
    WhitenPage();
  }
}

void ColorGameController::CheckIfCorrectSelected() {
  if (!_chosenObject) return;
  // Right objects are listed from the first question page on: with a start index of 8, page 10
  // uses entry 2. A page without an entry is logged and leaves `right` null, so the choice is
  // handled as wrong.
  const int k = currentLevelPos - _questionnireStartIndex;
  engine::GameObject* right = nullptr;
  if (k >= 0 && static_cast<size_t>(k) < _questionnaireCorrectGameObjects.size())
    right = _questionnaireCorrectGameObjects[static_cast<size_t>(k)].get();
  else
    engine::Log::Error("ColorGameController: no right object for page " + std::to_string(currentLevelPos));
  if (right && _chosenObject.get() == right) {
    RegisterAnswer(true);
    if (_particleSystem) {
      // Places the burst three quarters of the way from the local origin to the object: (4, 2)
      // becomes (3, 1.5).
      _particleSystem->transform()->setLocalPosition(_chosenObject->transform()->localPosition() * 0.75f);
      _particleSystem->Play();
    }
    Wait(2);
    // Check goes at once while Next takes 2 s, so the same answer cannot be checked again in
    // between.
    Show(_checkButton, false);
    return;
  }
  RegisterAnswer(false);
  auto* shake = _chosenObject->GetComponent<option_games::ShakeObject>();
  // A running shake is left to finish, though the wrong answer has already been registered. The
  // component is added on the first wrong check and reused after that.
  if (shake && shake->isShaking) return;
  if (!shake) shake = _chosenObject->AddComponent<option_games::ShakeObject>();
  shake->Shake();
}

void ColorGameController::Wait(float seconds) {
  frameworks::utility::Timeout::Set(this, seconds, [self = engine::Ref<ColorGameController>(this)] {
    if (self) Show(self->_nextButton, true);
  });
}

void ColorGameController::ReloadGame() {
  if (endPS) {
    engine::Destroy(endPS.get());
    endPS = nullptr;
  }
  Initialize();
}

// With no pages this is already true after the first nextImg, as 0 >= 0.
bool ColorGameController::CheckTaskComplete() { return currentLevelPos >= PageCount(); }

void ColorGameController::TaskCompleted() {
  if (auto* queue = frameworks::sequencers::GameManager::GetInstance()) queue->CurrentGameFinished(this);
  if (UIElements) UIElements->SetActive(false);
}

void ColorGameController::OnApplicationPause(bool) {
  frameworks::lesson_hooks::StandardLessonHooks::OnApplicationPause();
}

void ColorGameController::RegisterLessonStart() { LessonStatistic::SetStartLessonTime(); }

// One wrong check costs the score for the whole play-through, even if the page is then answered
// right.
void ColorGameController::RegisterAnswer(bool isAnswerRight) {
  if (isAnswerRight)
    LessonStatistic::SetRight(true);
  else
    correct = false;
}

// Score and duration are written before the post that sends them. After a wrong check no score is
// set here at all.
void ColorGameController::RegisterLessonEnd() {
  if (correct) LessonStatistic::SetScore(1);
  LessonStatistic::SetLessonDurationWithEndLessonTime();
  ServerRequests::PostStatistics(true);
}

// Content is matched by these strings, so a key keeps its spelling, "_questionnireStartIndex"
// included, unless the content changes with it.
void ColorGameController::Reflect(engine::Reflector<ColorGameController>& r) {
  r.Field("UIElements", &ColorGameController::UIElements)
      .Field("_mainTextObject", &ColorGameController::_mainTextObject)
      .Field("_previousButton", &ColorGameController::_previousButton)
      .Field("_nextButton", &ColorGameController::_nextButton)
      .Field("_checkButton", &ColorGameController::_checkButton)
      .Field("_reloadButton", &ColorGameController::_reloadButton)
      .Field("_particleSystem", &ColorGameController::_particleSystem)
      .Field("Texts", &ColorGameController::Texts)
      .Field("_questionnireStartIndex", &ColorGameController::_questionnireStartIndex)
      .Field("_questionnaireCorrectGameObjects", &ColorGameController::_questionnaireCorrectGameObjects)
      .Field("SubtractElements", &ColorGameController::SubtractElements);
}

}  // namespace games::tasks::colour_quiz
