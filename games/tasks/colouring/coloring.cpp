/*
 * Wires a picture to the palette and buttons beside it, then paints its regions with the chosen
 * colour. Awake attaches the helper components; PickColor sets the colour, Update hands presses to
 * PaintAt, and undo and redo pass entries between two stacks. Those entries name a region by its
 * index in _setColors, so that list has to keep the order of the picture's children. Alongside,
 * TasksPlayer runs the queued animations one after another.
 */
#include "games/tasks/colouring/coloring.h"

#include <array>

#include "engine/async/awaitables.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/colliders_2d.h"
#include "engine/physics/physics_2d.h"
#include "games/tasks/colouring/coloring_parts.h"
#include "games/tasks/paint/full_score_end.h"
#include "games/tasks/toolkit/pointer_world.h"

namespace games::tasks {

KL_REGISTER(Coloring)

namespace {
// Opacity belongs to the fades that show and hide the task; a region's colour is its hue.
bool SameColour(const engine::Color& a, const engine::Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
}  // namespace

using frameworks::lesson_hooks::StandardLessonHooks;

void Coloring::Awake() {
  tasks.clear();
  StartRoutine([this]() -> engine::Task<void> { co_await TasksPlayer(); });
  _easyMode = true;
  RegisterLessonStart();

  engine::GameObject* picture = gameObject();
  // The parent's child order is a contract: child 1 is the palette, child 3 undo and child 4 redo.
  // Without a palette the regions are still set up.
  engine::GameObject* parent = picture->parent();
  if (!parent || static_cast<int>(parent->childCount()) < 2) {
    engine::Log::Error("Coloring: " + picture->name() + " has no palette beside it (its parent's child 1)");
  } else {
    engine::GameObject* palette = parent->GetChild(1);
    for (int b = 0; b < static_cast<int>(palette->childCount()); ++b) {
      engine::GameObject* brush = palette->GetChild(b);
      brush->AddComponent<BrushAnimation>()->coloring = this;
      brush->AddComponent<engine::PolygonCollider2D>();
      if (static_cast<int>(brush->childCount()) > 0) {
        // A single brush with swatches beneath it turns easy mode off for the whole picture, and
        // PaintAt then does not finish the task by itself. A brush without children is its own
        // swatch.
        _easyMode = false;
        for (int c = 0; c < static_cast<int>(brush->childCount()); ++c) {
          engine::GameObject* swatch = brush->GetChild(c);
          swatch->AddComponent<ColoringGetColor>()->coloring = this;
          swatch->AddComponent<engine::PolygonCollider2D>();
        }
      } else {
        brush->AddComponent<ColoringGetColor>()->coloring = this;
      }
    }
  }

  _setColors.clear();
  for (int i = 0; i < static_cast<int>(picture->childCount()); ++i) {
    auto* region = picture->GetChild(i)->AddComponent<ColoringSetColor>();
    region->currentIndex = i;
    region->Awake();  // an inactive region wakes later; its renderer is needed now
    _setColors.emplace_back(region);
  }
  // The first region's colour stands for "unpainted" on all of them, so TaskChecker relies on the
  // regions starting out alike.
  if (!_setColors.empty()) _startColor = _setColors[0]->color();

  if (parent && static_cast<int>(parent->childCount()) > 4) {
    for (int i : {3, 4}) {
      engine::GameObject* button = parent->GetChild(i);
      auto* step = button->AddComponent<UndoRedoColoring>();
      step->coloring = this;
      step->undo = i == 3;
      button->AddComponent<engine::PolygonCollider2D>();
    }
  }
}

void Coloring::OnApplicationPause(bool) { StandardLessonHooks::OnApplicationPause(); }

engine::Task<void> Coloring::TasksPlayer() {
  for (;;) {
    if (tasks.empty()) {
      // Yields while the queue is empty; without it the endless loop would never give the frame
      // back.
      co_await engine::NextFrame();
      continue;
    }
    std::shared_ptr<core::animation_tasks::ISequenceTask> task = tasks.front();
    tasks.pop_front();
    if (task) co_await task->RunTask();
  }
}

void Coloring::Update() {
  if (!engine::Input::GetMouseButtonDown(0)) return;
  PaintAt(PointerWorld());
}

// Of the overlapping regions the one with the highest spriteSo is painted, and on a tie the first
// hit stays. Returns false, with no undo entry, before a colour is picked, after completion, on a
// miss, or when the region already has the colour.
bool Coloring::PaintAt(engine::Vector2 world) {
  if (_complete || !_hasSelectColor) return false;
  std::array<engine::Collider2D*, 50> hits{};
  const int count = engine::Physics2D::OverlapPointNonAlloc(world, hits, engine::Physics2D::AllLayers);
  ColoringSetColor* top = nullptr;
  for (int i = 0; i < count; ++i) {
    auto* region = hits[i] ? hits[i]->GetComponent<ColoringSetColor>() : nullptr;
    if (!region || !region->spriteRenderer) continue;
    if (!top || region->spriteSo > top->spriteSo) top = region;
  }
  if (!top || SameColour(top->color(), currentSelectColor)) return false;
  _undoStack.push_back({top->currentIndex, top->color()});
  // A new stroke starts a new branch of history, so undone steps can no longer be redone.
  _redoStack.clear();
  SetRegionColor(top->currentIndex, currentSelectColor);
  if (_easyMode && TaskChecker()) {
    _complete = true;
    PostFullScoreAndEndParent(gameObject());
  }
  return true;
}

void Coloring::SetRegionColor(int index, engine::Color color) {
  if (index < 0 || index >= static_cast<int>(_setColors.size()) || !_setColors[index]) return;
  if (auto* sprite = _setColors[index]->spriteRenderer.get()) sprite->color = color.WithAlpha(sprite->color.a);
}

// A white region 2 painted red leaves {2, white} here; undoing pushes {2, red} for redo and paints
// it white. An entry whose region is gone is dropped.
void Coloring::UndoColoring() {
  if (_undoStack.empty()) return;
  const ClassIndexColor entry = _undoStack.back();
  _undoStack.pop_back();
  if (entry.index < 0 || entry.index >= static_cast<int>(_setColors.size()) || !_setColors[entry.index]) return;
  _redoStack.push_back({entry.index, _setColors[entry.index]->color()});
  SetRegionColor(entry.index, entry.color);
}

void Coloring::RedoColoring() {
  if (_redoStack.empty()) return;
  const ClassIndexColor entry = _redoStack.back();
  _redoStack.pop_back();
  if (entry.index < 0 || entry.index >= static_cast<int>(_setColors.size()) || !_setColors[entry.index]) return;
  // Pushed directly, without clearing the redo stack as PaintAt does, so several steps can be
  // redone in a row.
  _undoStack.push_back({entry.index, _setColors[entry.index]->color()});
  SetRegionColor(entry.index, entry.color);
}

// The old list is hidden before the new one is shown, so an object in both ends up visible. Null
// just hides.
void Coloring::ShowPalettes(const std::vector<engine::Ref<engine::GameObject>>* list) {
  for (const auto& g : _gameObjects)
    if (g) g->SetActive(false);
  if (!list) return;
  _gameObjects = *list;
  for (const auto& g : _gameObjects)
    if (g) g->SetActive(true);
}

// A region painted with the start colour still counts as unpainted.
bool Coloring::TaskChecker() const {
  for (const auto& region : _setColors)
    if (region && SameColour(region->color(), _startColor)) return false;
  return true;
}

void Coloring::PickColor(engine::Color color) {
  currentSelectColor = color;
  // A separate flag, so any colour value can be a real choice.
  _hasSelectColor = true;
  if (selectedColor) selectedColor->color = color;
}

void Coloring::PressBrush(BrushAnimation* brush) {
  // Pressing the selected brush again changes nothing; another brush first sends the old one back
  // to scale 1.
  if (!brush || currentSelectedBrush.get() == brush) return;
  if (currentSelectedBrush) currentSelectedBrush->QueueScale(1.f);
  currentSelectedBrush = brush;
  ShowPalettes(&brush->_gameObjects);
}

void Coloring::RegisterLessonStart() { StandardLessonHooks::RegisterLessonStart(); }

void Coloring::RegisterAnswer(bool isAnswerRight) { StandardLessonHooks::RegisterAnswer(isAnswerRight); }

void Coloring::RegisterLessonEnd() { StandardLessonHooks::RegisterLessonEnd(); }

void Coloring::Reflect(engine::Reflector<Coloring>& r) { r.Field("selectedColor", &Coloring::selectedColor); }

}  // namespace games::tasks
