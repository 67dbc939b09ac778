/*
 * Builds the colouring game, moves its cursor, applies the picked colour and judges the result.
 * Init resets the run's state, builds the picture and palette hidden, and hands the constructor a
 * per-frame callback; SceneIn then reveals them. PickColor writes the picked colour, its id and
 * the cursor into this object, and CollisionStay reads them back through PaintRegion. CheckAnswer
 * compares ids, not colours. ChangeStateAfterAnswer takes off the helpers that Init added to the
 * Help button and the canvas.
 */
#include "games/question/paint/paint.h"

#include <algorithm>

#include "engine/async/awaitables.h"
#include "engine/content/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/input/cursor.h"
#include "engine/input/input.h"
#include "engine/physics/colliders_2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "frameworks/utility/animation_utility.h"
#include "games/question/game_constructor.h"
#include "games/question/paint/button_script.h"
#include "games/question/paint/change_cursor_on_canvas_border.h"
#include "games/question/paint/pick_color.h"
#include "games/question/paint/set_color.h"
#include "games/question/scene_items.h"

namespace games::question::paint {

using frameworks::utility::AnimationUtility;

// Returns null unless the current question is a paint question whose active game is its own paint
// member, so callers ask again at each event instead of keeping the pointer.
Paint* ShownPaint(const engine::Ref<GameConstructor>& lesson) {
  Question* q = lesson ? lesson->GetCurrentQuestion() : nullptr;
  if (!q || q->questionType != QuestionType::Paint || q->game() != &q->paint) return nullptr;
  return &q->paint;
}

IGame* Paint::Init(GameConstructor* constructor, engine::GameObject* parent) {
  _gameConstructor = constructor;
  _parentObject = parent;
  // These lists must be empty before CreateStartScene, which appends to them and later walks
  // pickColors from index 0.
  _animatedObjects.clear();
  pickColors.clear();
  mouseOnBrush = false;
  gameFinished = false;
  firstClick = false;
  cursorGo = nullptr;
  if (engine::GameObject* help = constructor->GetHelpButtonParent()) help->SetActive(true);
  CreateStartScene();
  engine::GameObject* canvas = engine::GameObject::Find("Canvas");
  _canvas = canvas;
  if (canvas) {
    auto* border = canvas->AddComponent<ChangeCursorOnCanvasBorder>();
    border->lesson = constructor;
    if (engine::GameObject* b = engine::GameObject::Find("Border")) border->img = b->transform();
    // Runs after img is set, because StartFunc reads it to prepare the border image.
    border->StartFunc();
  } else {
    // The cursor switching is a comfort: without a canvas the picture is still painted.
    engine::Log::Error("Paint: the scene has no \"Canvas\"; the system cursor stays as it is");
  }
  // The callback holds a plain this, so the game must stay at its address for as long as the
  // constructor may call it.
  constructor->SetOnUpdate([this] { FollowPointer(); });
  return this;
}

// The pointers lead into colors and lastic, so they hold only while those vectors are not resized.
// With no rows at all, the eraser gets a row of its own.
std::vector<std::vector<GetColor*>> Paint::Palette() {
  std::vector<std::vector<GetColor*>> rows;
  for (auto& line : colors) {
    rows.emplace_back();
    for (auto& c : line.colors) rows.back().push_back(&c);
  }
  // The eraser joins the last row of each build; it is never stored in the rows, so a build
  // after a restart offers it once.
  if (rows.empty()) rows.emplace_back();
  rows.back().push_back(&lastic);
  return rows;
}

// Works in two passes: the first creates and measures the brushes, the second places them, since
// centring a row needs its full width. Everything is created inactive and listed in
// _animatedObjects for SceneIn to show.
void Paint::CreateStartScene() {
  setColors.clear();
  engine::GameObject* parent = _parentObject.get();
  if (!paintObjectsPrefab) throw std::invalid_argument("Paint: no picture to colour");
  engine::GameObject* picture =
      engine::Instantiate(paintObjectsPrefab.get(), engine::Vector3{-4, 0, 0}, engine::EulerToQuaternion({0, 0, 0}));
  picture->SetParent(parent, true);
  picture->SetActive(false);
  _animatedObjects.emplace_back(picture);
  _cachePref = picture;
  if (_gameConstructor) _gameConstructor->SetNextInteractable(true);
  currentColor.reset();
  lastic.color = defaultColor;
  // The same id an untouched region starts with, so an erased region is judged like one never
  // painted.
  lastic.colorId = -1;

  auto rows = Palette();
  std::vector<float> rowWidth(rows.size(), 0);
  std::vector<float> rowHeight(rows.size(), 0);
  for (size_t r = 0; r < rows.size(); ++r) {
    float width = 0;
    float tallest = 0;
    for (GetColor* c : rows[r]) {
      if (!c->brush) throw std::invalid_argument("Paint: a brush without its template");
      engine::GameObject* copy = engine::Instantiate(c->brush.get(), parent, true);
      auto* sr = copy->GetComponent<engine::SpriteRenderer>();
      engine::GameObject* blobObject = copy->childCount() > 0 ? copy->GetChild(0) : nullptr;
      auto* blob = blobObject ? blobObject->GetComponent<engine::SpriteRenderer>() : nullptr;
      if (!sr || !blob) throw std::invalid_argument("Paint: a brush template without its picture and colour blob");
      copy->SetActive(false);
      _animatedObjects.emplace_back(copy);
      const engine::Vector3 at = copy->transform()->position();
      const engine::Vector3 blobAt = blobObject->transform()->position();
      blob->color = c->color;
      const engine::Vector2 natural = sr->size();
      const engine::Vector2 blobNatural = blob->size();
      sr->drawMode = engine::SpriteDrawMode::Sliced;
      blob->drawMode = engine::SpriteDrawMode::Sliced;
      // One factor serves both the frame and the blob, so their proportions hold. A brush with
      // advancedOptions is fitted to its own size instead of the shared one.
      const float f = FitFactor(natural, c->advancedOptions ? c->size : size);
      sr->setSize({natural.x * f, natural.y * f});
      blob->setSize({blobNatural.x * f, blobNatural.y * f});
      // The blob's distance from the frame shrinks or grows with it: at a factor of 0.5, a blob
      // 0.4 to the right ends 0.2 to the right.
      blobObject->transform()->setPosition(at + (blobAt - at) * f);
      c->colorTransform = copy->transform();
      // The fitted size replaces the configured one, and the second pass spaces the brushes by it.
      c->size = sr->size();
      // Brushes with advancedOptions have their own position and take no room in the row.
      if (!c->advancedOptions) {
        tallest = std::max(tallest, c->size.y);
        width += c->size.x + margin.x;
      }
      auto* pick = copy->AddComponent<PickColor>();
      pick->lesson = _gameConstructor;
      pick->color = c->color;
      pick->id = c->colorId;
      copy->AddComponent<engine::PolygonCollider2D>();
      pickColors.emplace_back(pick);
    }
    // Each brush added a margin, and the one after the last is taken off. Two brushes 2 wide with
    // a margin of 0.5 give 5 - 0.5 = 4.5.
    rowWidth[r] = width - margin.x;
    rowHeight[r] = tallest + margin.y;
  }
  if (!rowHeight.empty()) rowHeight.back() -= margin.y;

  float top = 0;
  // Counts across all rows in the order the first pass filled pickColors, so k has to advance for
  // placed and advanced brushes alike.
  size_t k = 0;
  for (size_t r = 0; r < rows.size(); ++r) {
    float a = 0;
    for (GetColor* c : rows[r]) {
      engine::Transform* t = c->colorTransform.get();
      if (c->advancedOptions) {
        t->setLocalPosition({c->position.x, c->position.y, 0});
      } else {
        // Centres the row on startPosition.x and hangs it from its top edge. For the row 4.5 wide,
        // the centres fall at -2.25 + 1 = -1.25 and -2.25 + 2.5 + 1 = 1.25.
        t->setLocalPosition({startPosition.x - rowWidth[r] / 2 + a + c->size.x / 2, startPosition.y + top - c->size.y / 2, 0});
        a += c->size.x + margin.x;
      }
      if (PickColor* pick = pickColors[k].get()) pick->StartFunc(parent);
      ++k;
    }
    top -= rowHeight[r];
  }

  // Only direct children of the picture are collected, and these are the regions CheckAnswer looks
  // at.
  for (const auto& child : picture->children())
    if (auto* region = child->GetComponent<SetColor>()) setColors.emplace_back(region);

  if (_gameConstructor) {
    if (engine::Button* help = _gameConstructor->GetHelpButton()) {
      auto* hint = help->gameObject()->AddComponent<ButtonScript>();
      hint->helpButton = help;
      hint->helpImage = finalImage;
      // Called last because it copies helpImage into the hint's renderer.
      hint->StartFunc();
    }
  }
}

void Paint::FollowPointer() {
  engine::GameObject* cursor = cursorGo.get();
  engine::Camera* cam = engine::Camera::main();
  if (!cursor || !cam) return;
  const engine::Vector3 w = cam->ScreenToWorldPoint(engine::Input::mousePosition());
  cursor->transform()->setPosition({w.x, w.y, w.z + 10});
}

// Before the first pick currentColor is empty, and the call leaves the region as it is.
void Paint::PaintRegion(SetColor* region) {
  if (!region || !currentColor) return;
  region->Paint(*currentColor, currentColorId);
}

void Paint::ChangeStateAfterAnswer() {
  // Cleared first: the border script and the brushes' hover handlers test this flag, so they no
  // longer hide the system cursor shown below.
  firstClick = false;
  if (_gameConstructor) {
    if (engine::Button* help = _gameConstructor->GetHelpButton())
      if (auto* hint = help->gameObject()->GetComponent<ButtonScript>()) engine::Destroy(hint);
  }
  if (engine::GameObject* canvas = _canvas.get())
    if (auto* border = canvas->GetComponent<ChangeCursorOnCanvasBorder>()) engine::Destroy(border);
  engine::Cursor::setVisible(true);
}

// Every region must match, including those whose correct id is -1, which have to be left untouched
// or erased. A destroyed region makes the answer wrong.
bool Paint::CheckAnswer() {
  for (const auto& region : setColors) {
    if (!region) {
      engine::Log::Error("Paint: a region of the picture went away before the answer was judged");
      return false;
    }
    if (region->currentColorId != region->correctColorId) return false;
  }
  return true;
}

engine::Task<void> Paint::SceneIn() {
  // The effects are started together and not awaited; the single wait below holds the caller for
  // one second, however many objects there are.
  for (const auto& g : _animatedObjects) {
    if (!g) continue;
    g->SetActive(true);
    AnimationUtility::ScaleIn(g, 1, std::nullopt, 1, 0).Forget();
  }
  co_await engine::WaitForSeconds(1);
}

engine::Task<void> Paint::SceneOut() {
  for (const auto& g : _animatedObjects)
    if (g) AnimationUtility::ScaleOut(g, 1, std::nullopt, 1).Forget();
  co_await engine::WaitForSeconds(1);
  // Hides again the Help parent that Init switched on.
  if (_gameConstructor)
    if (engine::GameObject* help = _gameConstructor->GetHelpButtonParent()) help->SetActive(false);
}

void Paint::Reflect(engine::Reflector<Paint>& r) {
  r.Field("startPosition", &Paint::startPosition)
      .Field("margin", &Paint::margin)
      .Field("size", &Paint::size)
      .Field("colors", &Paint::colors)
      .Field("defaultColor", &Paint::defaultColor)
      .Field("lastic", &Paint::lastic)
      .Field("paintObjectsPrefab", &Paint::paintObjectsPrefab)
      .Field("finalImage", &Paint::finalImage);
}

// colorTransform is left out because each build fills it in.
void GetColor::Reflect(engine::Reflector<GetColor>& r) {
  r.Field("colorId", &GetColor::colorId)
      .Field("color", &GetColor::color)
      .Field("brush", &GetColor::brush)
      .Field("advancedOptions", &GetColor::advancedOptions)
      .Field("position", &GetColor::position)
      .Field("size", &GetColor::size);
}

void ColorsInLine::Reflect(engine::Reflector<ColorsInLine>& r) { r.Field("colors", &ColorsInLine::colors); }

}  // namespace games::question::paint
