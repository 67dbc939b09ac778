/*
 * Lays out the matching game and counts the fits. Start copies every shape twice, as a draggable
 * piece in the side columns and as an outline on the desk, each time in a new random order.
 * DragHandler finds the desk through Instance and calls IncrementScore for each match, which
 * brings up the continue button when the task is complete; TaskCompleted reports to the queue.
 */
#include "games/scene/shape_matching/shape_matching_game_controller.h"

#include <utility>

#include "engine/content/instantiate.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "games/scene/jigsaw/shape_controller.h"
#include "games/scene/queue_handover.h"

namespace games::scene::shape_matching {

KL_REGISTER(ShapeMatchingGameController)

using games::scene::jigsaw::ShapeController;

engine::Ref<ShapeMatchingGameController> ShapeMatchingGameController::Instance;

// Five places run down each side, from y 3.2 to -2.8. Index 7 gives (4, 0.2), and from index 10 on
// the places of the right column repeat.
engine::Vector3 ShapeColumnPosition(int index) {
  if (index < 5) return {-4.f, 3.2f - 1.5f * static_cast<float>(index), 0};
  return {4.f, 3.2f - 1.5f * static_cast<float>((index - 5) % 5), 0};
}

// Fills rows of three from the top left: index 4 is column 1, row 1, which is (0, 0).
engine::Vector3 OutlinePosition(int index) {
  return {-1.5f + 1.5f * static_cast<float>(index % 3), 1.5f - 1.5f * static_cast<float>(index / 3), 0};
}

// Shuffles in place from the back: each pass swaps a random element among the first n into slot n
// - 1. Lists with fewer than two elements are left as they are.
template <class T>
void ShapeMatchingGameController::ShuffleList(std::vector<T>& list) {
  for (size_t n = list.size(); n >= 2; --n) std::swap(list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(n)))], list[n - 1]);
}

void ShapeMatchingGameController::Awake() {
  // The first controller to wake keeps Instance until it is destroyed; a later one does not
  // replace it.
  if (!Instance) Instance = engine::Ref<ShapeMatchingGameController>(this);
}

void ShapeMatchingGameController::OnDestroy() {
  if (Instance.get() == this) Instance = {};
}

void ShapeMatchingGameController::Start() {
  score = 0;
  if (continueButton) continueButton->SetActive(false);
  SetupShapes();
  SetupEmptyShapes();
}

void ShapeMatchingGameController::SetupShapes() {
  if (!shapesParentObject) return;
  ShuffleList(shapes);
  for (size_t i = 0; i < shapes.size(); ++i) {
    if (!shapes[i]) continue;
    engine::GameObject* g = engine::Instantiate(shapes[i].get(), shapesParentObject.get(), false);
    g->SetActive(true);
    // Role 1 makes this copy draggable, while the desk copies get role 0.
    if (auto* s = g->GetComponent<ShapeController>()) s->role = 1;
    // Colours go by place after the shuffle, so they are not tied to a shape. Shapes beyond the
    // end of the list keep their own colour.
    if (auto* r = g->GetComponent<engine::SpriteRenderer>(); r && i < colors.size()) r->color = colors[i];
    g->transform()->setPosition(ShapeColumnPosition(static_cast<int>(i)));
  }
}

void ShapeMatchingGameController::SetupEmptyShapes() {
  if (!deskPanel) return;
  // A second shuffle keeps the outlines from following the order of the pieces. Pairs are found by
  // ID, so the order does not affect matching.
  ShuffleList(shapes);
  for (size_t i = 0; i < shapes.size(); ++i) {
    if (!shapes[i]) continue;
    engine::GameObject* g = engine::Instantiate(shapes[i].get(), deskPanel.get(), false);
    g->SetActive(true);
    if (auto* s = g->GetComponent<ShapeController>()) s->role = 0;
    g->transform()->setPosition(OutlinePosition(static_cast<int>(i)));
  }
}

void ShapeMatchingGameController::IncrementScore() {
  // The score goes up before the check, so the check sees the fit just made.
  ++score;
  if (CheckTaskComplete() && continueButton) continueButton->SetActive(true);
}

void ShapeMatchingGameController::TaskCompleted() {
  ReportToQueue(this, "ShapeMatchingGameController");
  if (continueButton) continueButton->SetActive(false);
}

void ShapeMatchingGameController::Reflect(engine::Reflector<ShapeMatchingGameController>& r) {
  r.Field("deskPanel", &ShapeMatchingGameController::deskPanel)
      .Field("shapesParentObject", &ShapeMatchingGameController::shapesParentObject)
      .Field("shapes", &ShapeMatchingGameController::shapes)
      .Field("colors", &ShapeMatchingGameController::colors)
      .Field("continueButton", &ShapeMatchingGameController::continueButton);
  r.Method("TaskCompleted", &ShapeMatchingGameController::TaskCompleted);
}

}  // namespace games::scene::shape_matching
