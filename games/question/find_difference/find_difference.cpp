/*
 * Shows a picture twice, puts a random draw of overlays on one of the two, and turns taps on that
 * one into marks. Init calls CreateStartScene, which fills ClickEvents and the list that SceneIn
 * fades in, and then hands Tap to the constructor as its update step. Tap keeps Points within
 * NumberOfDifferences and stores with each mark the id of the difference it hit, or -1.
 * CheckAnswer judges by these ids alone.
 */
#include "games/question/find_difference/find_difference.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/async/awaitables.h"
#include "engine/content/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/physics/colliders_2d.h"
#include "engine/render/camera.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_renderer.h"
#include "frameworks/utility/animation_utility.h"
#include "games/question/find_difference/click_event.h"
#include "games/question/game_constructor.h"
#include "games/question/scene_items.h"

namespace games::question::find_difference {

using frameworks::utility::AnimationUtility;

namespace {

// The pictures draw on the project's second-to-last sorting layer, over the lesson's own.
std::string SecondToLastSortingLayer() {
  // With layers A, B and C this gives B; a single layer is used itself, and an empty list falls
  // back to "Default".
  const auto& all = engine::SortingLayers::All();
  return all.size() >= 2 ? all[all.size() - 2].name : all.empty() ? std::string("Default") : all.front().name;
}

// The pointer's hover flag lags a tap that lands without a move before it: the shape decides too.
bool Under(ClickEvent* ev, engine::Vector3 T) {
  auto* shape = ev->GetComponent<engine::PolygonCollider2D>();
  return shape && shape->OverlapPoint({T.x, T.y});
}

}  // namespace

IGame* FindDifference::Init(GameConstructor* constructor, engine::GameObject* parent) {
  gameConstructor = constructor;
  engine::GameObject* root = engine::GameObject::Create("Find Difference Elements");
  root->SetParent(parent, true);
  parentObject = root;
  animatedObjects.clear();
  canClick = true;
  // Raised to one before the scene is built, because the draw of overlays, the limit on marks and
  // the Next button all use this number.
  if (NumberOfDifferences < 1) {
    engine::Log::Errorf("FindDifference: {} differences to find; one is", NumberOfDifferences);
    NumberOfDifferences = 1;
  }
  CreateStartScene();
  // The callback captures this object, so the game must outlive its registration.
  constructor->SetOnUpdate([this] { Tap(); });
  return this;
}

// Deletes random entries until the count is reached, which keeps the rest in order. For 2 out of
// {0, 1, 2, 3}, deleting position 1 leaves {0, 2, 3} and then position 2 leaves {0, 2}. A negative
// count is treated as zero and empties the list.
std::vector<int> FindDifference::ShuffleIndex(int count, const std::vector<int>& indexes) {
  std::vector<int> copy = indexes;
  while (static_cast<int>(copy.size()) > std::max(count, 0))
    copy.erase(copy.begin() + engine::Random::Range(0, static_cast<int>(copy.size())));
  return copy;
}

void FindDifference::CreateStartScene() {
  ClickEvents.clear();
  Points.clear();
  const std::string layer = SecondToLastSortingLayer();
  engine::GameObject* copy = ImageWithDifferencePref ? engine::Instantiate(ImageWithDifferencePref.get(), parentObject.get(), true)
                                                     : engine::GameObject::Create("Image With Difference");
  copy->setName("Image With Difference");
  if (!ImageWithDifferencePref) copy->SetParent(parentObject.get(), true);
  // Hidden until SceneIn. Overlays switched on below also stay unseen until then, since they are
  // children of this object.
  copy->SetActive(false);
  auto* copySr = copy->AddComponent<engine::SpriteRenderer>();
  copySr->sortingLayerName = layer;
  copySr->sortingOrder = 0;
  animatedObjects.emplace_back(copySr);
  // The overlays are the direct children of the prefab, and an overlay's position in this list
  // becomes its difference id.
  std::vector<engine::GameObject*> overlays;
  for (const auto& c : copy->children()) overlays.push_back(c.get());
  for (auto* o : overlays)
    if (auto* sr = o->GetComponent<engine::SpriteRenderer>()) {
      sr->sortingLayerName = layer;
      sr->sortingOrder = 1;
    }
  copy->transform()->setLocalPosition({ImageWithDifferencePos.x, ImageWithDifferencePos.y, 0});

  engine::SpriteRenderer* original = NewSprite("Original Image", Image, parentObject.get());
  original->gameObject()->SetActive(false);
  original->sortingLayerName = layer;
  animatedObjects.emplace_back(original);
  original->transform()->setLocalPosition({OriginalImagePos.x, OriginalImagePos.y, 0});

  copySr->sprite = Image;
  const engine::Vector2 natural = Image ? Image->size() : engine::Vector2{1, 1};
  // One factor for both axes keeps the picture's proportions. If f is 0.5, an 8 by 4 picture is
  // shown at 4 by 2, and Tap uses that same _scaleImg as its hit area.
  const float f = FitFactor(natural, ImageSize);
  _scaleImg = {natural.x * f, natural.y * f};
  for (auto* sr : {copySr, original}) {
    // Sliced mode lets setSize set the drawn size without changing the object's scale, so the
    // child overlays are not scaled by it and need f applied to them separately.
    sr->drawMode = engine::SpriteDrawMode::Sliced;
    sr->setSize(_scaleImg);
  }

  std::vector<int> indexes;
  for (size_t i = 0; i < overlays.size(); ++i) {
    indexes.push_back(static_cast<int>(i));
    overlays[i]->SetActive(false);
  }
  const engine::Vector2 P = ImageWithDifferencePos;
  for (int i : ShuffleIndex(NumberOfDifferences, indexes)) {
    engine::GameObject* o = overlays[static_cast<size_t>(i)];
    o->SetActive(true);
    // Only the chosen overlays enter; the others stay hidden.
    if (auto* sr = o->GetComponent<engine::SpriteRenderer>()) {
      sr->drawMode = engine::SpriteDrawMode::Sliced;
      animatedObjects.emplace_back(sr);
    }
    const engine::Vector3 s = o->transform()->localScale();
    o->transform()->setLocalScale({s.x * f, s.y * f, s.z * f});
    const engine::Vector3 w = o->transform()->position();
    // Scales the overlay's offset from the picture's centre by f, so it stays over the same
    // detail. With P at (3, 0), f 0.5 and an overlay at (5, 1), the result is (4, 0.5).
    o->transform()->setPosition({P.x + f * (w.x - P.x), P.y + f * (w.y - P.y), 0});
    auto* ev = o->AddComponent<ClickEvent>();
    ev->id = i;
    o->AddComponent<engine::PolygonCollider2D>();
    ClickEvents.emplace_back(ev);
  }

  // A hidden template: Tap clones it and activates the clone, so this object itself is never shown
  // as a mark.
  engine::SpriteRenderer* mark = NewSprite("Point", pointSprite, parentObject.get());
  mark->transform()->setLocalScale(pointSize);
  mark->sortingLayerName = layer;
  mark->sortingOrder = 3;
  mark->gameObject()->SetActive(false);
  pointObject = mark->gameObject();
  pointSize.z = 0;
}

// A tap near an existing mark removes it; any other tap on the altered picture adds one. Taps
// outside that picture are ignored, including those on the original.
void FindDifference::Tap() {
  if (!canClick || !engine::Input::GetMouseButtonDown(0)) return;
  if (gameConstructor && !gameConstructor->TakesAnswers()) return;  // the next question is on its way
  engine::Camera* cam = engine::Camera::main();
  if (!cam || !pointObject) return;
  const engine::Vector3 T = cam->ScreenToWorldPoint(engine::Input::mousePosition());
  // The picture is centred on its position, so half its size is the limit on each axis. At 4 by 2,
  // a tap 1.9 to the side and 0.9 up counts, while one exactly on the edge does not.
  if (!(std::abs(T.x - ImageWithDifferencePos.x) < _scaleImg.x / 2 && std::abs(T.y - ImageWithDifferencePos.y) < _scaleImg.y / 2))
    return;
  // The diagonal of the mark's scale serves as the removal distance: a scale of 1 by 1 gives about
  // 1.41 units.
  const float radius = std::sqrt(pointSize.x * pointSize.x + pointSize.y * pointSize.y);
  for (auto it = Points.begin(); it != Points.end(); ++it) {
    if (!it->Point) continue;
    const engine::Vector3 p = it->Point->position();
    if (std::hypot(p.x - T.x, p.y - T.y) < radius) {
      engine::Destroy(it->Point->gameObject());
      // Erasing invalidates the iterator, so the function must leave the loop here. One tap
      // removes at most one mark.
      Points.erase(it);
      UpdateNext();
      return;
    }
  }
  // At the limit the oldest mark gives way to the new one: with three differences, a fourth tap
  // removes the first mark. Points is in order of placing, so the front is the oldest.
  if (static_cast<int>(Points.size()) >= NumberOfDifferences && !Points.empty()) {
    if (Points.front().Point) engine::Destroy(Points.front().Point->gameObject());
    Points.erase(Points.begin());
  }
  engine::GameObject* mark = engine::Instantiate(pointObject.get(), parentObject.get(), true);
  mark->SetActive(true);
  mark->transform()->setPosition({T.x, T.y, T.z + 10});
  if (auto* sr = mark->GetComponent<engine::SpriteRenderer>()) sr->color = PointColor;
  Dif d;
  d.Point = mark->transform();
  // The first difference under the tap gives the mark its id. If none matches, PointId keeps its
  // default of -1 and the mark counts as a miss.
  for (const auto& ev : ClickEvents)
    if (ev && (ev->mouseOver || Under(ev.get(), T))) {
      d.PointId = ev->id;
      break;
    }
  Points.push_back(d);
  UpdateNext();
}

void FindDifference::UpdateNext() {
  // Next opens only at the exact number, so removing a mark closes it again.
  if (gameConstructor) gameConstructor->SetNextInteractable(static_cast<int>(Points.size()) == NumberOfDifferences);
}

bool FindDifference::CheckAnswer() {
  if (static_cast<int>(Points.size()) != NumberOfDifferences) {
    engine::Log::Errorf("FindDifference: {} marks where {} differences are to be found", Points.size(), NumberOfDifferences);
    return false;
  }
  // A mark on no difference fails, and so does a second mark on the same one: ids {2, 5, 2} are
  // wrong although each mark hit something.
  std::set<int> seen;
  for (const Dif& d : Points)
    if (d.PointId == -1 || !seen.insert(d.PointId).second) return false;
  return true;
}

engine::Task<void> FindDifference::SceneIn() {
  for (const auto& r : animatedObjects) {
    if (!r) continue;
    r->gameObject()->SetActive(true);
    AnimationUtility::FadeIn(r).Forget();
  }
  co_await engine::WaitForSeconds(1);
}

engine::Task<void> FindDifference::SceneOut() {
  // Scaling the root takes the pictures, overlays and marks out together, as they all sit below
  // it.
  if (parentObject) AnimationUtility::ScaleOut(parentObject, 1, std::nullopt, 1).Forget();
  co_await engine::WaitForSeconds(1);
}

// Only authored settings are listed; marks, click events and the computed size are rebuilt when
// the scene is created.
void FindDifference::Reflect(engine::Reflector<FindDifference>& r) {
  r.Field("Image", &FindDifference::Image)
      .Field("NumberOfDifferences", &FindDifference::NumberOfDifferences)
      .Field("pointSprite", &FindDifference::pointSprite)
      .Field("PointColor", &FindDifference::PointColor)
      .Field("ImageSize", &FindDifference::ImageSize)
      .Field("OriginalImagePos", &FindDifference::OriginalImagePos)
      .Field("ImageWithDifferencePos", &FindDifference::ImageWithDifferencePos)
      .Field("pointSize", &FindDifference::pointSize)
      .Field("ImageWithDifferencePref", &FindDifference::ImageWithDifferencePref);
}

}  // namespace games::question::find_difference
