/*
 * Runs the stages where the child marks all items that show the same picture. The shared base
 * collects the grid's active items and zeroes the counts in Awake, then Start calls the subclass's
 * MakeExample, which gives each item a picture and a value and sets how many are sought. Marking
 * an item adds its value to the stage's found count and unmarking subtracts it. Confirm compares
 * the two counts.
 */
#include "games/tasks/stages/same_objects.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "games/tasks/stages/stage_support.h"

namespace games::tasks::stages {

// SameObjectsStage and SameObjectsButton have pure virtual methods and cannot be created, so just
// the four concrete classes are registered.
KL_REGISTER(OdinakoviePredmetiMiniGame)
KL_REGISTER(OdinakoviePredmetiSimple)
KL_REGISTER(OdinakoviePredmetiItemButton)
KL_REGISTER(OdinakoviePredmetiButtonSimple)

void SameObjectsStage::Awake() {
  items.clear();
  if (grid) {
    // Active by the objects' own switches: during the stage's wake the hierarchy flags are not settled.
    engine::GameObject* root = grid->gameObject();
    for (SameObjectsButton* b : root->GetComponentsInChildren<SameObjectsButton>(true)) {
      bool active = true;
      // Climbs from the button to the grid's root, root included, and stops at the first object
      // switched off. A button that is on inside a row that is off is left out; objects above the
      // grid are not looked at.
      for (engine::GameObject* g = b->gameObject(); g && active; g = g == root ? nullptr : g->parent()) active = g->activeSelf();
      if (active) items.emplace_back(b);
    }
  } else {
    engine::Log::Errorf("{}: no grid of items", name());
  }
  // OdinakoviePredmetiMiniGame counts up from this value while dealing, so it has to be zero
  // before Start.
  serachObjectCount = 0;
  foundByThePlayerObjectCount = 0;
  ActivityConfirmButton(true);
  AddChecker(confirmButton.get(), this);
}

void SameObjectsStage::Checker() {
  // Only a running stage of this confirm's own class is judged.
  auto* s = RunningStage<SameObjectsStage>();
  // The cast in RunningStage accepts either subclass, so without the typeid test a confirm of one
  // kind could judge a stage of the other. The counts are read from the running stage, not from
  // this object.
  if (s && typeid(*s) == typeid(*this)) s->OnLevelComplete(s->foundByThePlayerObjectCount == s->serachObjectCount);
}

void SameObjectsStage::ActivityConfirmButton(bool status) { SetInteractable(confirmButton, status); }

void SameObjectsStage::Show(size_t i, const engine::Ref<engine::Sprite>& picture, int value) {
  SameObjectsButton* item = items[i].get();
  if (!item) return;
  // Picture and value change together; otherwise a mark would be counted for a picture the child
  // does not see.
  item->SetSprite(picture);
  item->buttonValue = value;
}

void OdinakoviePredmetiMiniGame::Awake() {
  serachObject = GetComponentInChildren<engine::SpriteRenderer>(true);
  SameObjectsStage::Awake();
}

void OdinakoviePredmetiMiniGame::MakeExample() {
  // A list shorter than kTypes still works with what it has. Zero must return early, because there
  // would be no valid index to draw.
  const int types = std::min<int>(kTypes, static_cast<int>(typesOfItems.size()));
  if (types == 0) {
    engine::Log::Errorf("{}: no pictures to show", name());
    return;
  }
  if (types < kTypes) engine::Log::Errorf("{}: {} pictures where {} are expected", name(), types, kTypes);
  const int a = engine::Random::Range(0, types);
  if (serachObject) serachObject->sprite = typesOfItems[static_cast<size_t>(a)];
  for (size_t i = 0; i < items.size(); ++i) {
    // Each item draws on its own and pictures may repeat. With sample 2 and draws 2, 0, 2, 4, the
    // values are 1, 0, 1, 0 and serachObjectCount ends at 2.
    const int b = engine::Random::Range(0, types);
    if (b == a) ++serachObjectCount;
    Show(i, typesOfItems[static_cast<size_t>(b)], b == a ? 1 : 0);
  }
}

void OdinakoviePredmetiSimple::Awake() {
  // TakePicture erases what it draws, so it works on a copy and the configured list stays whole.
  _typeOfObjects = typeOfObjects;
  SameObjectsStage::Awake();
}

std::vector<int> OdinakoviePredmetiSimple::MakeBoolMask(int count, int length) const {
  return games::tasks::stages::MakeBoolMask(count, length, name().c_str());
}

engine::Ref<engine::Sprite> OdinakoviePredmetiSimple::TakePicture() {
  // The pool must not be empty here; MakeExample ensures that by its early return and by the clamp
  // on the count.
  const auto k = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(_typeOfObjects.size())));
  engine::Ref<engine::Sprite> picture = _typeOfObjects[k];
  _typeOfObjects.erase(_typeOfObjects.begin() + static_cast<std::ptrdiff_t>(k));
  return picture;
}

void OdinakoviePredmetiSimple::MakeExample() {
  const int n = static_cast<int>(items.size());
  if (_typeOfObjects.empty() || n == 0) {
    engine::Log::Errorf("{}: {} pictures for {} items; nothing to show", name(), _typeOfObjects.size(), n);
    return;
  }
  // Taken before the others, so the sample's entry is out of the pool when they are drawn.
  const engine::Ref<engine::Sprite> sample = TakePicture();
  serachObjectCount = engine::Random::Range(2, 5);
  // Every other item needs a picture of its own: with too few pictures, more items show the
  // sample, so the example stays one to solve.
  const int others = static_cast<int>(_typeOfObjects.size());
  // The items without the sample, n minus the count, may not outnumber the pictures left. With six
  // items and three pictures, two are left after the sample, so at least four items must show it:
  // a draw of 2 becomes 4, and the other two items use up the pool. The upper bound n covers grids
  // smaller than the draw.
  if (serachObjectCount < n - others || serachObjectCount > n) {
    engine::Log::Errorf("{}: {} pictures for {} items; {} of them show the sample", name(), others + 1, n, std::clamp(serachObjectCount, n - others, n));
    serachObjectCount = std::clamp(serachObjectCount, n - others, n);
  }
  const std::vector<int> mask = MakeBoolMask(serachObjectCount, n);
  for (size_t i = 0; i < items.size(); ++i) {
    if (mask[i] == 1)
      Show(i, sample, 1);
    else
      Show(i, TakePicture(), 0);
  }
}

void SameObjectsButton::Awake() {
  itemSpriteRenderer = GetComponent<engine::SpriteRenderer>();
  TapCountSet(0);
}

// Scaling is relative to keep the item's own size, so marks and unmarks must alternate: 1 goes to
// 1.35 and back, while two marks in a row would give 1.8225.
void SameObjectsButton::MarkButton() { transform()->setLocalScale(transform()->localScale() * kMarkScale); }

void SameObjectsButton::UnMarkButton() { transform()->setLocalScale(transform()->localScale() / kMarkScale); }

void SameObjectsButton::SetPlayerAnswer() {
  if (SameObjectsStage* s = Stage()) s->SetPlayerAnswer(buttonValue);
}

void SameObjectsButton::UnSetPlayerAnswer() {
  // Takes back exactly what the mark added, provided buttonValue has not changed in between.
  if (SameObjectsStage* s = Stage()) s->UnSetPlayerAnswer(buttonValue);
}

void SameObjectsButton::SetSprite(const engine::Ref<engine::Sprite>& sprite) {
  if (itemSpriteRenderer) itemSpriteRenderer->sprite = sprite;
}

void SameObjectsStage::Reflect(engine::Reflector<SameObjectsStage>& r) {
  r.Field("grid", &SameObjectsStage::grid).Field("confirmButton", &SameObjectsStage::confirmButton);
}

void OdinakoviePredmetiMiniGame::Reflect(engine::Reflector<OdinakoviePredmetiMiniGame>& r) {
  r.Field("typesOfItems", &OdinakoviePredmetiMiniGame::typesOfItems);
}

void OdinakoviePredmetiSimple::Reflect(engine::Reflector<OdinakoviePredmetiSimple>& r) {
  r.Field("typeOfObjects", &OdinakoviePredmetiSimple::typeOfObjects);
}

// This reference is what Stage() returns; while it is unset, marks still scale the item but are
// not counted.
void OdinakoviePredmetiItemButton::Reflect(engine::Reflector<OdinakoviePredmetiItemButton>& r) {
  r.Field("odinakoviePredmetiMiniGame", &OdinakoviePredmetiItemButton::odinakoviePredmetiMiniGame);
}

void OdinakoviePredmetiButtonSimple::Reflect(engine::Reflector<OdinakoviePredmetiButtonSimple>& r) {
  r.Field("odinakoviePredmetiSimple", &OdinakoviePredmetiButtonSimple::odinakoviePredmetiSimple);
}

}  // namespace games::tasks::stages
