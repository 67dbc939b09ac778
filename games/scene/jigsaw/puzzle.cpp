/*
 * Builds a picture from its templates, counts the shapes placed and plays the ending. Init clears
 * the previous round, makes the slots and loose shapes, and resets the score. JigsawDragHandler
 * calls IncrementScore for each shape placed, and the last one leads to TaskCompleted, which
 * reports the result and starts two routines side by side: the fade of the complete picture and
 * the delayed continue button. The controller's Continue then reads the score through
 * CheckTaskComplete.
 */
#include "games/scene/jigsaw/puzzle.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/async/awaitables.h"
#include "engine/content/instantiate.h"
#include "engine/core/curve.h"
#include "engine/core/rect_transform.h"
#include "engine/core/runtime.h"
#include "engine/physics/colliders_2d.h"
#include "engine/time/time.h"
#include "frameworks/utility/animation_utility.h"
#include "frameworks/utility/set_sprite_to_top_on_hover.h"
#include "games/scene/jigsaw/jigsaw_puzzle_game_controller.h"
#include "games/scene/jigsaw/jigsaw_drag_handler.h"
#include "games/scene/jigsaw/shape_controller.h"

namespace games::scene::jigsaw {

KL_REGISTER(Puzzle)

namespace {
JigsawPuzzleGameController* Game() { return JigsawPuzzleGameController::Instance.get(); }

void DestroyChildren(engine::GameObject* parent) {
  if (!parent) return;
  // The rising index relies on Destroy leaving the child list unchanged during the loop; if
  // children left at once, every second one would be skipped.
  for (size_t i = 0; i < parent->childCount(); ++i) engine::Destroy(parent->GetChild(i));
}

template <class T>
void RemoveAll(engine::GameObject* g) {
  // Removal is immediate, so a slot is already stripped when it is parented and activated.
  for (T* c : g->GetComponents<T>()) engine::DestroyImmediate(c);
}
}  // namespace

void Puzzle::Start() {
  // The renderer has to be known before Init, which makes it transparent for the later fade.
  if (CompletePicture) completePictureRenderer = CompletePicture->GetComponent<engine::SpriteRenderer>();
  // The controller's one particle system serves all pictures, so each moves it to its own place
  // when it starts.
  if (JigsawPuzzleGameController* game = Game())
    if (auto* ps = game->GetParticleSystem(); ps && CompletePicture) ps->transform()->setPosition(CompletePicture->transform()->position());
  Init();
}

void Puzzle::Init() {
  JigsawPuzzleGameController* game = Game();
  if (game) game->RegisterLessonStart();
  // Without this reset a repeated picture would never report its completion.
  completed_ = false;
  DestroyChildren(ShapeObjectsParent.get());
  // A repeat in the middle of a picture clears the slots still waiting too, so none is doubled.
  DestroyChildren(EmptyObjectsParent.get());
  if (completePictureRenderer) completePictureRenderer->color = {1, 1, 1, 0};
  if (CompletePicture) CompletePicture->SetActive(false);
  if (game) game->PlayParticleSystem(false);
  InstantiateEmptyShapes();
  InstantiateShapes();
  if (game) {
    // The pictures share one button, so each round hides it and moves it to this picture's place.
    if (engine::GameObject* button = game->GetContinueButton()) {
      button->SetActive(false);
      auto* to = button->transform() ? dynamic_cast<engine::RectTransform*>(button->transform()) : nullptr;
      auto* from = buttonPosition ? dynamic_cast<engine::RectTransform*>(buttonPosition->transform()) : nullptr;
      if (to && from) to->anchoredPosition = from->anchoredPosition;
    }
  }
  score = 0;
}

void Puzzle::InstantiateEmptyShapes() {
  if (!EmptyObjectsParent) return;
  // The shorter list sets the limit and empty entries are skipped. The score is compared with
  // Shapes.size(), so a picture can be finished only if each template has a position in both
  // lists.
  for (size_t i = 0; i < Shapes.size() && i < EmpShapePositions.size(); ++i) {
    if (!Shapes[i] || !EmpShapePositions[i]) continue;
    // A slot is a copy of the shape without its image, dragging and outline colliders. Box
    // colliders are left on it, since a moving shape accepts just those as contacts.
    engine::GameObject* slot = engine::Instantiate(Shapes[i].get());
    RemoveAll<engine::SpriteRenderer>(slot);
    RemoveAll<frameworks::utility::SetSpriteToTopOnHover>(slot);
    RemoveAll<engine::CapsuleCollider2D>(slot);
    RemoveAll<engine::PolygonCollider2D>(slot);
    RemoveAll<engine::Animator>(slot);
    RemoveAll<JigsawDragHandler>(slot);
    slot->transform()->setPosition(EmpShapePositions[i]->position());
    if (auto* s = slot->GetComponent<ShapeController>()) s->role = 0;
    slot->SetParent(EmptyObjectsParent.get(), true);
    slot->SetActive(true);
  }
}

void Puzzle::InstantiateShapes() {
  if (!ShapeObjectsParent) return;
  for (size_t i = 0; i < Shapes.size() && i < ShapePositions.size(); ++i) {
    if (!Shapes[i] || !ShapePositions[i]) continue;
    engine::GameObject* shape = engine::Instantiate(Shapes[i].get());
    shape->transform()->setPosition(ShapePositions[i]->position());
    if (auto* s = shape->GetComponent<ShapeController>()) s->role = 1;
    auto* animator = shape->AddComponent<engine::Animator>();
    if (JigsawPuzzleGameController* game = Game()) animator->overrideController = engine::Ref<engine::AnimatorOverrideController>(game->getShapeAniamtor());
    // The animator stays off until JigsawDragHandler places the shape and turns it on.
    animator->setEnabled(false);
    // The same 0.8 is restored by JigsawDragHandler after a flight home; change both together.
    shape->transform()->setLocalScale({0.8f, 0.8f, 1});
    shape->SetParent(ShapeObjectsParent.get(), true);
    shape->SetActive(true);
  }
}

void Puzzle::IncrementScore() {
  ++score;
  if (score == static_cast<int>(Shapes.size())) TaskCompleted();
}

void Puzzle::TaskCompleted() {
  // Keeps the result from being posted twice in one round.
  if (completed_) return;
  completed_ = true;
  JigsawPuzzleGameController* game = Game();
  if (game) {
    // The lesson end comes first because RegisterAnswer(true) posts the run.
    game->RegisterLessonEnd();
    game->RegisterAnswer(true);
  }
  StartRoutine([this]() -> engine::Task<void> { co_await CompletePictureAppear(); });
  if (game) game->PlayParticleSystem(true);
  // Captures nothing and looks the controller up again after the wait, since it may be gone by
  // then. The button comes at 2.3 seconds, while the picture is still fading in.
  StartRoutine([]() -> engine::Task<void> {
    co_await engine::WaitForSeconds(2.3);
    JigsawPuzzleGameController* g = Game();
    engine::GameObject* button = g ? g->GetContinueButton() : nullptr;
    if (!button) co_return;
    button->SetActive(true);
    co_await frameworks::utility::AnimationUtility::ScaleIn(engine::Ref<engine::GameObject>(button), 0.8f, {}, 1, 0);
  });
}

engine::Task<void> Puzzle::CompletePictureAppear() {
  if (!CompletePicture) co_return;
  CompletePicture->SetActive(true);
  const engine::AnimationCurve ease = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  float p = 0;
  while (true) {
    // A quarter per second makes the fade last 4 seconds; a frame of 0.02 seconds adds 0.005. The
    // cap at 1 lets the last pass evaluate the curve exactly at its end before the loop stops.
    p = std::min(1.f, p + 0.25f * static_cast<float>(engine::Time::deltaTime()));
    if (completePictureRenderer) completePictureRenderer->color = completePictureRenderer->color.WithAlpha(ease.Evaluate(p));
    if (p >= 1) break;
    co_await engine::NextFrame();
  }
}

void Puzzle::Reflect(engine::Reflector<Puzzle>& r) {
  r.Field("PuzzleTemplate", &Puzzle::PuzzleTemplate)
      .Field("CompletePicture", &Puzzle::CompletePicture)
      .Field("ShapeObjectsParent", &Puzzle::ShapeObjectsParent)
      .Field("EmptyObjectsParent", &Puzzle::EmptyObjectsParent)
      .Field("Shapes", &Puzzle::Shapes)
      .Field("EmpShapePositions", &Puzzle::EmpShapePositions)
      .Field("ShapePositions", &Puzzle::ShapePositions)
      .Field("buttonPosition", &Puzzle::buttonPosition);
}

}  // namespace games::scene::jigsaw
