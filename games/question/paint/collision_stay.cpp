/*
 * Turns a press of the left button into painted regions by two routes: trigger contacts reported
 * by physics, and a point query made in Update. Both stop while the lesson takes no answers and
 * both end in Paint::PaintRegion. One press may take both routes for the same region, which does
 * no harm because the second call sets the same colour and id.
 */
#include "games/question/paint/collision_stay.h"

#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/input/input.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/colliders_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/core/transform.h"
#include "games/question/game_constructor.h"
#include "games/question/paint/paint.h"
#include "games/question/paint/set_color.h"

namespace games::question::paint {

KL_REGISTER(CollisionStay)

void CollisionStay::OnTriggerStay2D(engine::Collider2D* other) {
  if (!engine::Input::GetMouseButtonDown(0) || !other) return;
  if (lesson && !lesson->TakesAnswers()) return;  // the next question is on its way
  Paint* game = ShownPaint(lesson);
  auto* region = other->gameObject()->GetComponent<SetColor>();
  if (!game || !region) return;
  game->PaintRegion(region);
}

void CollisionStay::Update() {
  if (!engine::Input::GetMouseButtonDown(0)) return;
  if (lesson && !lesson->TakesAnswers()) return;
  Paint* game = ShownPaint(lesson);
  if (!game || !game->currentColor) return;
  // The tip stands where the pointer is this frame, whether or not the cursor got there yet.
  engine::Vector3 tip = transform()->position();
  if (engine::Camera* cam = engine::Camera::main()) {
    const engine::Vector3 pointer = cam->ScreenToWorldPoint(engine::Input::mousePosition());
    const engine::Vector3 root = transform()->parent() ? transform()->parent()->position() : tip;
    // Keeps the tip's offset from its parent and moves it to the pointer. With the parent at (1,
    // 1), the tip at (1.2, 1.4) and the pointer at (5, 3), the query point is (5.2, 3.4). Without
    // a parent it is the pointer itself.
    tip = tip - root + pointer;
  }
  // Overlapping regions under the point are all painted; colliders without a SetColor are passed
  // over.
  for (engine::Collider2D* hit : engine::Physics2D::OverlapPointAll({tip.x, tip.y}, engine::Physics2D::AllLayers))
    if (auto* region = hit ? hit->gameObject()->GetComponent<SetColor>() : nullptr) game->PaintRegion(region);
}

}  // namespace games::question::paint
