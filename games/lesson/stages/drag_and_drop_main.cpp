/*
 * Deals out the pictures of a drag-and-drop round, follows an element from press to release and
 * judges the result. The stage's wake gives elements their pictures and the target sprite they
 * belong to, and elements copy the stage's target list at their own wake. During play the elements
 * adjust two counters on the stage, slots filled and slots filled rightly. The confirm button
 * leads to Checker, whose verdict rests on those counters, so lifting an element must undo exactly
 * what its landing added.
 */
#include "games/lesson/stages/drag_and_drop_main.h"

#include <typeinfo>

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "frameworks/stages/mini_game_camera.h"
#include "games/lesson/distinct_draw.h"

namespace games::lesson::stages {

KL_REGISTER(DragAndDropMain)
KL_REGISTER(DragAndDropMain2)
KL_REGISTER(DragElement)
KL_REGISTER(StaticElements)

using frameworks::stages::MiniGameCamera;
using frameworks::stages::MiniGameStage;

void DragAndDropMain::Awake() {
  dragAndDropElements.clear();
  for (DragElement* e : gameObject()->GetComponentsInChildren<DragElement>(true)) dragAndDropElements.emplace_back(e);
  for (size_t i = 0; i < _targets.size(); ++i)
    if (_targets[i]) _targets[i]->sprite = i < _targetSprites.size() ? _targetSprites[i] : nullptr;
  const int targets = static_cast<int>(_targets.size());
  if (_elementSprites.size() != _elements.size())
    engine::Log::Errorf("{}: {} element pictures for {} elements", name(), _elementSprites.size(), _elements.size());
  // r[j] is the element that belongs to target j. With 2 targets, 4 elements and a draw of {3, 0},
  // element 3 gets picture 0 and target sprite 0, element 0 gets picture 1 and target sprite 1,
  // and elements 1 and 2 are left for the extras.
  const auto r = GetRandomNumbersArrayWithoutRepeat(targets, 0, static_cast<int>(_elements.size()), name().c_str());
  std::vector<bool> paired(_elements.size(), false);
  for (size_t j = 0; j < r.size(); ++j) {
    paired[r[j]] = true;
    engine::SpriteRenderer* element = _elements[r[j]].get();
    if (!element) continue;
    if (auto* drag = element->GetComponent<DragElement>()) drag->SetCorrectTarget(j < _targetSprites.size() ? _targetSprites[j] : nullptr);
    element->sprite = j < _elementSprites.size() ? _elementSprites[j] : nullptr;
  }
  // Pictures before this index are reserved for the targets. An unpaired element that already has
  // a sprite keeps it and uses up no extra.
  size_t extra = _targets.size();
  for (size_t k = 0; k < _elements.size(); ++k) {
    if (paired[k] || !_elements[k] || _elements[k]->sprite) continue;
    if (extra < _elementSprites.size()) _elements[k]->sprite = _elementSprites[extra++];
  }
  ActivityConfirmButton(false);
  if (_confirmButton) {
    engine::Ref<DragAndDropMain> self(this);
    _confirmButton->onClick.AddListener([self] {
      if (self) self->Checker();
    });
  }
}

void DragAndDropMain::SetEmployedTargets(int addCount) { _employedTargets += addCount; }

// The guard relies on steps of 1 and -1: from 1, a step of -2 would still give -1.
void DragAndDropMain::SetCorrectlyDelivered(int addCorrect) {
  if (addCorrect < 0 && _correctlyDelivered == 0) return;
  _correctlyDelivered += addCorrect;
}

std::vector<engine::Ref<engine::Transform>> DragAndDropMain::GetTargets() const {
  std::vector<engine::Ref<engine::Transform>> out;
  for (const auto& t : _targets) out.emplace_back(t ? t->transform() : nullptr);
  return out;
}

void DragAndDropMain::ActivityConfirmButton(bool status) {
  if (_confirmButton) _confirmButton->setInteractable(status);
}

// With 3 targets, 3 filled and 2 right gives false, and so does 2 filled and 2 right.
bool DragAndDropMain::AnswerChecker() const {
  return _employedTargets == _correctlyDelivered && _correctlyDelivered == GetTargetCount();
}

// Judges the runner's current stage, which need not be the one whose button was pressed. The exact
// class match makes the cast valid, and the virtual AnswerChecker then applies that class's own
// rule.
void DragAndDropMain::Checker() {
  MiniGameStage* current = MiniGameStage::Current().get();
  if (!current || typeid(*current) != typeid(*this)) return;
  auto* stage = static_cast<DragAndDropMain*>(current);
  stage->OnLevelComplete(stage->AnswerChecker());
}

// ---- The elements.

void DragElement::Awake() {
  _dragAndDropMain = GetComponentInParent<DragAndDropMain>(true);
  if (!_dragAndDropMain) engine::Log::Errorf("{}: no drag-and-drop stage above", name());
  _dragTargets = _dragAndDropMain ? _dragAndDropMain->GetTargets() : std::vector<engine::Ref<engine::Transform>>{};
  const engine::Vector3 p = transform()->position();
  originalPosition = {p.x, p.y};
  _originalParent = transform()->parent() ? transform()->parent()->gameObject() : nullptr;
}

bool DragElement::StartAnimationsEnded() {
  MiniGameStage* current = MiniGameStage::Current().get();
  return current && current->startAnimationsEnded();
}

// The depth comes from screenPoint.z, the element's own depth at the press, so OnMouseDown has to
// set screenPoint before it computes offset.
engine::Vector3 DragElement::PointerWorld() const {
  engine::Camera* camera = MiniGameCamera::Camera().get();
  const engine::Vector3 pointer = engine::Input::mousePosition();
  return camera ? camera->ScreenToWorldPoint(pointer.x, pointer.y, screenPoint.z) : engine::Vector3{0};
}

// Pictures are compared by name, not by object. An extra element has no target sprite, so it
// belongs nowhere.
bool DragElement::Belongs(const engine::Transform* target) const {
  const auto* sr = target ? target->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
  return sr && sr->sprite && _correctTargetSprite && sr->sprite->name() == _correctTargetSprite->name();
}

void DragElement::OnMouseDown() {
  if (!StartAnimationsEnded()) return;
  engine::Camera* camera = MiniGameCamera::Camera().get();
  if (!camera) {
    engine::Log::Error("DragElement: no MiniGameCamera is registered");
    return;
  }
  DragAndDropMain* stage = _dragAndDropMain.get();
  const engine::Vector3 here = transform()->position();
  // OnMouseUp puts a landed element exactly on its target, so a distance under SamePlace means it
  // is being lifted off that slot and its counts are taken back.
  for (const auto& t : _dragTargets) {
    if (!t || !stage || glm::distance(t->position(), here) >= SamePlace) continue;
    stage->SetEmployedTargets(-1);
    if (Belongs(t.get())) stage->SetCorrectlyDelivered(-1);
  }
  canBeDragged = true;
  screenPoint = camera->WorldToScreenPoint(here);
  offset = here - PointerWorld();
}

void DragElement::OnMouseDrag() {
  if (!StartAnimationsEnded() || !canBeDragged || !MiniGameCamera::Camera()) return;
  transform()->setPosition(PointerWorld() + offset);
}

void DragElement::OnMouseUp() {
  if (!canBeDragged) return;
  engine::Transform* first = nullptr;
  // The first target in list order within reach wins, not the nearest: at the default 1.2, one at
  // distance 1.0 listed first beats one at 0.4.
  for (const auto& t : _dragTargets)
    if (t && glm::distance(t->position(), transform()->position()) < DragSuccessDistance) {
      first = t.get();
      break;
    }
  DragAndDropMain* stage = _dragAndDropMain.get();
  // Exactly one child marks a target as occupied, which is why a landed element is made its child.
  // An occupied first match sends the element home without trying later targets.
  if (first && first->gameObject()->childCount() != 1) {
    transform()->setPosition(first->position());
    canBeDragged = false;
    gameObject()->SetParent(first->gameObject(), true);
    if (stage) {
      stage->SetEmployedTargets(1);
      if (Belongs(first)) stage->SetCorrectlyDelivered(1);
      if (stage->GetEmployedTargets() == stage->GetTargetCount()) stage->ActivityConfirmButton(true);
    }
    return;
  }
  gameObject()->SetParent(_originalParent.get(), true);
  transform()->setPosition({originalPosition.x, originalPosition.y, 0});
  canBeDragged = false;
}

// ---- The pattern row.

void StaticElements::Awake() {
  _items.clear();
  for (auto* sr : gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true)) _items.emplace_back(sr);
  auto* stage = GetComponentInParent<DragAndDropMain>(true);
  if (!stage) {
    engine::Log::Errorf("{}: no drag-and-drop stage above", name());
    return;
  }
  // The stage's wake does not change this list, so either object may wake first. Renderers beyond
  // the list keep their own picture.
  _itemsSprite = stage->GetElementsSprites();
  for (size_t i = 0; i < _items.size() && i < _itemsSprite.size(); ++i)
    if (_items[i]) _items[i]->sprite = _itemsSprite[i];
}

void DragAndDropMain::Reflect(engine::Reflector<DragAndDropMain>& r) {
  r.Field("_localizedDatabase", &DragAndDropMain::_localizedDatabase)
      .Field("_localizedStringId", &DragAndDropMain::_localizedStringId)
      .Field("_textV2", &DragAndDropMain::_textV2)
      .Field("_confirmButton", &DragAndDropMain::_confirmButton)
      .Field("_targets", &DragAndDropMain::_targets)
      .Field("_targetSprites", &DragAndDropMain::_targetSprites)
      .Field("_elements", &DragAndDropMain::_elements)
      .Field("_elementSprites", &DragAndDropMain::_elementSprites)
      .Method("Checker", &DragAndDropMain::Checker);
}

void DragElement::Reflect(engine::Reflector<DragElement>& r) {
  r.Field("DragSuccessDistance", &DragElement::DragSuccessDistance);
}

}  // namespace games::lesson::stages
