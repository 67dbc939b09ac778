/*
 * Builds rows of frames and of draggable pictures or words, then keeps track of which element lies
 * in which frame. Init validates the data, resets the lists and calls BuildFrames and
 * BuildElements; the objects stay inactive until SceneIn. Place starts PlacementOfObjects, which
 * lifts or drops an element, moves a displaced one on, lays the frame out again and updates the
 * Next button. The state lives in two places that must agree: DesInFrame of each frame and
 * CurrentFrameId of each element, where -1 means no frame.
 */
#include "games/question/drag_and_drop/drag_and_drop.h"

#include <algorithm>
#include <cmath>

#include "core/animation_tasks/effects/motion_effects.h"
#include "core/animation_tasks/effects/scale_effects.h"
#include "core/localization/localized_string.h"
#include "engine/async/awaitables.h"
#include "engine/content/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/core/runtime.h"
#include "engine/physics/colliders_3d.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text_mesh_3d.h"
#include "frameworks/utility/animation_utility.h"
#include "games/question/drag_and_drop/game_element_controller.h"
#include "games/question/game_constructor.h"
#include "games/question/scene_items.h"

namespace games::question::drag_and_drop {

using core::animation_tasks::effects::Bounce;
using core::animation_tasks::effects::Move;
using frameworks::utility::AnimationUtility;

namespace {

constexpr const char* kLayer = "Interactive Shapes";

// A task with nothing to do, so that BounceTo can return one even when there is no part to resize.
engine::Task<void> Done() { co_return; }

// The 0.2 second curve shared by moves and bounces; Relayout waits for the same length.
engine::AnimationCurve Step() { return engine::AnimationCurve::EaseInOut(0, 0, 0.2f, 1); }

// What a bounce resizes: a picture's drawn size, a word's text box.
engine::Component* SizedPart(const DraggableElement& de) {
  // Null when the element has no object yet, or has neither a sprite nor a text box; BounceTo then
  // does nothing.
  if (!de.DeTransform) return nullptr;
  engine::GameObject* g = de.DeTransform->gameObject();
  if (auto* sr = g->GetComponent<engine::SpriteRenderer>()) return sr;
  return dynamic_cast<engine::RectTransform*>(g->transform());
}

engine::Task<void> MoveTo(const DraggableElement& de, engine::Vector2 to) {
  return Move(de.DeTransform, Step(), to).RunTask();
}
engine::Task<void> BounceTo(const DraggableElement& de, engine::Vector2 size) {
  engine::Component* part = SizedPart(de);
  if (!part) return Done();
  return Bounce(engine::Ref<engine::Component>(part), Step(), size).RunTask();
}

}  // namespace

std::string DraggableElement::LocalizedText() const {
  // The plain text stands in when the database has no entry for the id.
  const core::localization::LocalizedString* s =
      core::localization::LocalizedDatabase::LookUp(ldb.get(), localizedStringId, "DragAndDrop");
  return s ? core::localization::LocalizedStringExtensions::GetCurrentLocaleValue(*s) : text;
}

// The edges do not count: a frame 2 wide centered at 3 contains x = 2.5 but not x = 4.
bool Frame::Contains(engine::Vector2 p) const {
  return std::abs(p.x - FramePos.x) < FrameSize.x / 2 && std::abs(p.y - FramePos.y) < FrameSize.y / 2;
}

// Returns null before changing anything when either frames or elements are missing.
IGame* DragAndDrop::Init(GameConstructor* constructor, engine::GameObject* parent) {
  size_t frameCount = 0;
  size_t elementCount = 0;
  for (const auto& row : FramesInLines) frameCount += row.size();
  for (const auto& line : draggableElementsInLine) elementCount += line.draggableElements.size();
  if (frameCount == 0 || elementCount == 0) {
    engine::Log::Errorf("DragAndDrop: {} frames and {} elements; nothing to drag", frameCount, elementCount);
    return nullptr;
  }
  for (auto& row : FramesInLines)
    for (auto& f : row)
      if (f.MaxElementsInFrame < 1) {
        // Logged before the value is overwritten, so the message shows what the designer entered.
        engine::Log::Warningf("DragAndDrop: frame {} holds {} elements; it holds one", f.CurrentFrameId,
                              f.MaxElementsInFrame);
        f.MaxElementsInFrame = 1;
      }
  TaskCompleted = true;
  canDrag = true;
  gameConstructor = constructor;
  parentObject = parent;
  animatedObjects.clear();
  // These lists hold plain pointers to elements and would otherwise keep entries of an earlier
  // run.
  for (auto& row : FramesInLines)
    for (auto& f : row) f.DesInFrame.clear();
  engine::GameObject* frames = engine::GameObject::Create("Frames Parent");
  engine::GameObject* elements = engine::GameObject::Create("Draggable Elements Parent");
  frames->SetParent(parent, true);
  elements->SetParent(parent, true);
  // Kept because CheckNSetNextButtonInteractable counts the children of both parents.
  FrameParent = frames;
  DraggableElemsParent = elements;
  BuildFrames();
  BuildElements();
  return this;
}

// Measures a whole row before placing it, since centering needs the full width W. T is the running
// distance from the start position down to the bottom of the current row.
void DragAndDrop::BuildFrames() {
  float T = -MarginFrame.y;
  for (auto& row : FramesInLines) {
    std::vector<engine::SpriteRenderer*> made;
    float W = 0;
    float H = 0;
    for (auto& f : row) {
      engine::SpriteRenderer* sr = NewSprite("Frame", f.FrameSprite, nullptr);
      sr->sortingLayerName = kLayer;
      sr->sortingOrder = 0;
      sr->drawMode = engine::SpriteDrawMode::Sliced;
      const engine::Vector2 natural = f.FrameSprite ? f.FrameSprite->size() : engine::Vector2{1, 1};
      const float k = f.UseFrameSpriteSize ? 1 : FitFactor(natural, f.ResizeFrame ? f.FrameSize : DefaultFrameSize);
      // Overwrites the designer's size with the fitted one, which Contains and Relayout use from
      // here on.
      f.FrameSize = {natural.x * k, natural.y * k};
      sr->setSize(f.FrameSize);
      sr->gameObject()->SetActive(false);
      animatedObjects.emplace_back(sr);
      made.push_back(sr);
      W += f.FrameSize.x + MarginFrame.x;
      H = std::max(H, f.FrameSize.y) + MarginFrame.y;  // the margin once per frame of the row
    }
    // Two frames 2 high with a margin of 0.5 give H = 3 and, in the first row, T = 2.5, so their
    // centers lie 1 below the start position.
    T += H;
    // Slots run from left to right, centered on the start position: two frames 2 wide with a
    // margin of 1 give W = 6 and centers at -1.5 and 1.5 from it.
    float slot = FramesStartPos.x - W / 2;
    for (size_t i = 0; i < row.size(); ++i) {
      Frame& f = row[i];
      const float w = f.FrameSize.x + MarginFrame.x;
      if (!CustomPosFrame) f.FramePos = {slot + w / 2, FramesStartPos.y - T + H / 2};
      slot += w;
      made[i]->transform()->setPosition({f.FramePos.x, f.FramePos.y, 0});
      made[i]->gameObject()->SetParent(FrameParent.get(), true);
    }
  }
}

// Follows the scheme of BuildFrames, but adds the vertical margin once per row. Rows 1 high with a
// margin of 0.5 have their centers 0.5 and 2 below the start position.
void DragAndDrop::BuildElements() {
  float U = -MarginDragElement.y;
  for (auto& line : draggableElementsInLine) {
    std::vector<engine::GameObject*> made;
    float W = 0;
    float G = 0;
    for (auto& de : line.draggableElements) {
      engine::GameObject* g = nullptr;
      if (de.spriteOrText == SpriteOrText::Text) {
        if (!textMeshProPrefab) {
          engine::Log::Error("DragAndDrop: a word element without a text template");
          // An object is made even without the template, so that made keeps the same indices as
          // the line for the placing loop.
          g = engine::GameObject::Create("Word");
        } else {
          g = engine::Instantiate(textMeshProPrefab.get());
        }
        auto* rt = dynamic_cast<engine::RectTransform*>(g->transform());
        // The first size found wins: the word's own, the game's default, the template's box, then
        // 2 by 1.
        const engine::Vector2 box = de.textSize ? *de.textSize
                                    : defaultTextSize ? *defaultTextSize
                                    : rt ? rt->sizeDelta
                                         : engine::Vector2{2, 1};
        if (rt) rt->sizeDelta = box;
        if (auto* t = g->GetComponent<engine::TextMesh3D>()) {
          t->text = de.localizedStringId != 0 ? de.LocalizedText() : de.text;
          const int most = de.textCharSize ? static_cast<int>(*de.textCharSize)
                           : defaultCharSize ? static_cast<int>(*defaultCharSize)
                                             : t->fontSize;
          t->fontSize = FitFontSize(t->text, box, t->characterSize, most);
          // SceneIn activates objects through their renderers, so a word without one would stay
          // hidden.
          if (!g->GetComponent<engine::Renderer>()) g->AddComponent<engine::MeshRenderer>();
          animatedObjects.emplace_back(g->GetComponent<engine::Renderer>());
        }
        // From here on this is the element's normal size for words and pictures alike: row layout,
        // SendHome and Relayout all start from it.
        de.DeStartSize = box;
        g->AddComponent<engine::BoxCollider>()->size = {box.x, box.y, 0};
      } else {
        engine::SpriteRenderer* sr = NewSprite("Element", de.SpriteElement, nullptr);
        sr->sortingLayerName = kLayer;
        // One above the frames on the same layer, so an element is drawn over the frame it lies
        // in.
        sr->sortingOrder = 1;
        sr->drawMode = engine::SpriteDrawMode::Sliced;
        const engine::Vector2 natural = de.SpriteElement ? de.SpriteElement->size() : engine::Vector2{1, 1};
        const float k = de.UseSpriteSize ? 1 : FitFactor(natural, de.Resize ? de.DeStartSize : DefaultDraggableElemSize);
        de.DeStartSize = {natural.x * k, natural.y * k};
        sr->setSize(de.DeStartSize);
        g = sr->gameObject();
        g->AddComponent<engine::BoxCollider>()->size = {de.DeStartSize.x, de.DeStartSize.y, 0};
        animatedObjects.emplace_back(sr);
      }
      de.DeTransform = g->transform();
      auto* controller = g->AddComponent<GameElementController>();
      // Points into the line's vector, as DesInFrame later does too, so the element vectors must
      // not be resized once the scene is built.
      controller->CurrentDe = &de;
      controller->question = QuestionLink::Of(gameConstructor.get(), this);
      g->SetActive(false);
      made.push_back(g);
      W += de.DeStartSize.x + MarginDragElement.x;
      G = std::max(G, de.DeStartSize.y);
    }
    U += G + MarginDragElement.y;
    float slot = DraggableElemStartPos.x - W / 2;
    for (size_t i = 0; i < line.draggableElements.size(); ++i) {
      DraggableElement& de = line.draggableElements[i];
      const float w = de.DeStartSize.x + MarginDragElement.x;
      // StartPos is also the home that SendHome returns to, whether computed here or set by the
      // designer.
      if (!CustomPosDE) de.StartPos = {slot + w / 2, DraggableElemStartPos.y - U + G / 2};
      slot += w;
      made[i]->transform()->setPosition({de.StartPos.x, de.StartPos.y, 0});
      made[i]->SetParent(DraggableElemsParent.get(), true);
    }
  }
}

// Returns the row and column of the frame that held the element, or -1 for both when no frame did.
// Stops at the first find, as an element lies in one frame at most.
std::pair<int, int> DragAndDrop::RemoveDe(const DraggableElement* de) {
  for (size_t r = 0; r < FramesInLines.size(); ++r)
    for (size_t c = 0; c < FramesInLines[r].size(); ++c) {
      auto& held = FramesInLines[r][c].DesInFrame;
      auto at = std::find(held.begin(), held.end(), de);
      if (at != held.end()) {
        held.erase(at);
        return {static_cast<int>(r), static_cast<int>(c)};
      }
    }
  return {-1, -1};
}

// The first match wins, so ids must be unique; -1 must stay unused, since it marks an element
// outside the frames.
Frame* DragAndDrop::FrameWithId(int id) {
  for (auto& row : FramesInLines)
    for (auto& f : row)
      if (f.CurrentFrameId == id) return &f;
  return nullptr;
}

void DragAndDrop::Place(DraggableElement* de, bool drop) {
  if (gameConstructor) gameConstructor->Run([this, de, drop] { return PlacementOfObjects(de, drop); });
}

// Does not take the element out of any DesInFrame; the caller must have done so, or the frame
// would still count it.
engine::Task<void> DragAndDrop::SendHome(DraggableElement* de) {
  co_await MoveTo(*de, de->StartPos);
  co_await BounceTo(*de, de->DeStartSize);
  de->CurrentFrameId = -1;
}

// With drop false the element is lifted out of its frame and the rest close up; with drop true it
// is put where it now stands. A drop expects the lift to have come first, as it does not remove
// the element from its old frame.
engine::Task<void> DragAndDrop::PlacementOfObjects(DraggableElement* de, bool drop, int chain) {
  TaskCompleted = false;
  // A lift leaves CurrentFrameId as it is, so the later drop can still read here where the element
  // came from. It must be read before the drop overwrites it.
  const int from = de->CurrentFrameId;
  Frame* frame = nullptr;
  if (!drop) {
    const auto rc = RemoveDe(de);
    if (rc.first >= 0) frame = &FramesInLines[rc.first][rc.second];
  } else {
    // The element's own position decides, not the pointer's. Where frames overlap, the first in
    // row order takes it.
    const engine::Vector3 at = de->DeTransform ? de->DeTransform->position() : engine::Vector3{0, 0, 0};
    for (auto& row : FramesInLines) {
      for (auto& f : row)
        if (f.Contains({at.x, at.y})) {
          frame = &f;
          break;
        }
      // The inner break leaves only the current row, so the search over the rows needs its own
      // exit.
      if (frame) break;
    }
    if (!frame) {
      co_await SendHome(de);
      TaskCompleted = true;
      CheckNSetNextButtonInteractable();
      co_return;
    }
    frame->DesInFrame.push_back(de);
    de->CurrentFrameId = frame->CurrentFrameId;
    if (static_cast<int>(frame->DesInFrame.size()) > frame->Capacity()) {
      // The newcomer is already at the back, so the front is the element that has been there
      // longest. If B comes from frame 0 to a full one-element frame holding A, A moves to frame
      // 0; if B came from home, A moves to its own start position.
      DraggableElement* out = frame->DesInFrame.front();
      Frame* back = FrameWithId(from);
      // Set before the nested call, which reads it as the place the displaced element came from.
      out->CurrentFrameId = from;
      co_await MoveTo(*out, back ? back->FramePos : out->StartPos);
      // Taken out before the nested drop adds it to a list again, so it is not listed twice.
      frame->DesInFrame.erase(frame->DesInFrame.begin());
      // Each swap may displace another; the chain ends after as many swaps as there are frames,
      // the element then going home, so overlapping frames and homes cannot swap for ever.
      size_t frames = 0;
      for (const auto& row : FramesInLines) frames += row.size();
      // With three frames, the calls with chain 0, 1 and 2 may pass an element on; the one with
      // chain 3 sends it home.
      if (chain < static_cast<int>(frames)) {
        co_await PlacementOfObjects(out, true, chain + 1);
      } else {
        engine::Log::Warning("DragAndDrop: the swaps went round; the last displaced element goes home");
        co_await SendHome(out);
      }
    }
  }
  // No frame is set when an element is lifted from home, so nothing needs laying out.
  if (frame) co_await Relayout(frame);
  TaskCompleted = true;
  CheckNSetNextButtonInteractable();
}

// Computes one place per held element, then moves and resizes them all together. Elements either
// keep their size in rows of varying width or are fitted into a grid of equal cells.
engine::Task<void> DragAndDrop::Relayout(Frame* frame) {
  if (frame->DesInFrame.empty()) co_return;
  const float x0 = frame->FramePos.x;
  const float y0 = frame->FramePos.y;
  // Leaves a tenth of the frame's width free.
  const float usable = 0.9f * frame->FrameSize.x;
  std::vector<engine::Vector2> places;
  if (frame->DontResizeDE) {
    struct Row {
      std::vector<DraggableElement*> els;
      float width = 0;
      float height = 0;
    };
    std::vector<Row> rows(1);
    for (DraggableElement* de : frame->DesInFrame) {
      // The width is tested before the element is added: with a usable width of 4.5 and elements 2
      // wide, three share a row and the fourth opens the next.
      if (rows.back().width > usable) rows.emplace_back();
      rows.back().els.push_back(de);
      rows.back().width += de->DeStartSize.x;
      rows.back().height = std::max(rows.back().height, de->DeStartSize.y);
    }
    float total = 0;
    for (const auto& r : rows) total += r.height;
    // Half the total height above the frame's center, so the block of rows is centered vertically.
    float top = y0 + total / 2;
    for (const auto& r : rows) {
      float x = x0 - r.width / 2;
      for (DraggableElement* de : r.els) {
        places.push_back({x + de->DeStartSize.x / 2, top - r.height / 2});
        x += de->DeStartSize.x;
      }
      top -= r.height;
    }
  } else {
    // Cells are 5% larger than the elements, which leaves a gap between neighbors.
    const engine::Vector2 cell{1.05f * frame->SizeOfElementsInFrame.x, 1.05f * frame->SizeOfElementsInFrame.y};
    const int n = static_cast<int>(frame->DesInFrame.size());
    // A cell without width would divide by zero; all elements then go in one row.
    const int fit = cell.x > 0 ? static_cast<int>(usable / cell.x) : n;
    // At least one column, even when a cell is wider than the frame, because the next line divides
    // by it. With a usable width of 4.5, cells of 1.05 and six elements, there are 4 columns and 2
    // rows.
    const int columns = std::max(1, std::min(fit, n));
    const int rows = (n + columns - 1) / columns;
    const float left = x0 - columns * cell.x / 2;
    const float top = y0 + rows * cell.y / 2;
    for (int i = 0; i < n; ++i)
      places.push_back({left + (i % columns + 0.5f) * cell.x, top - (i / columns + 0.5f) * cell.y});
  }
  for (size_t i = 0; i < frame->DesInFrame.size(); ++i) {
    DraggableElement* de = frame->DesInFrame[i];
    engine::Vector2 size = de->DeStartSize;
    if (!frame->DontResizeDE) {
      // Fitted from the normal size, not the current one, so repeated layouts do not shrink an
      // element further.
      const float f = FitFactor(de->DeStartSize, frame->SizeOfElementsInFrame);
      size = {de->DeStartSize.x * f, de->DeStartSize.y * f};
    }
    // Neither task is awaited, so all elements move and resize at the same time; the wait after
    // the loop covers them.
    BounceTo(*de, size).Forget();
    MoveTo(*de, places[i]).Forget();
  }
  co_await engine::WaitForSeconds(0.2);
}

// With fewer elements than frames, every element must lie in a frame; otherwise every frame must
// be full. Three elements and four frames need all three placed, while five elements and three
// single frames need three placed and leave two over.
void DragAndDrop::CheckNSetNextButtonInteractable() {
  if (!gameConstructor) return;
  // Switched off first, so the button stays off if the parents are already gone.
  gameConstructor->SetNextInteractable(false);
  if (!FrameParent || !DraggableElemsParent) return;
  const size_t elements = DraggableElemsParent->childCount();
  const size_t frames = FrameParent->childCount();
  bool on = true;
  if (elements < frames) {
    for (auto& line : draggableElementsInLine)
      for (auto& de : line.draggableElements) on = on && de.CurrentFrameId != -1;
  } else {
    for (auto& row : FramesInLines)
      for (auto& f : row) on = on && static_cast<int>(f.DesInFrame.size()) == f.Capacity();
  }
  gameConstructor->SetNextInteractable(on);
}

// The order within a frame does not matter. An element whose CorrectFrameId is -1 is right only
// while it lies in no frame.
bool DragAndDrop::CheckAnswer() {
  for (auto& line : draggableElementsInLine)
    for (auto& de : line.draggableElements)
      if (de.CurrentFrameId != de.CorrectFrameId) return false;
  return true;
}

// All objects fade in at once, and the wait of one second follows for the whole group.
engine::Task<void> DragAndDrop::SceneIn() {
  for (const auto& r : animatedObjects) {
    if (!r) continue;
    r->gameObject()->SetActive(true);
    AnimationUtility::FadeIn(r).Forget();
  }
  co_await engine::WaitForSeconds(1);
}

engine::Task<void> DragAndDrop::SceneOut() {
  for (const auto& r : animatedObjects)
    if (r) AnimationUtility::FadeOut(r).Forget();
  co_await engine::WaitForSeconds(1);
}

// Numbers the frames from 0 in row order, so with rows of two and three the second row gets 2, 3
// and 4. CorrectFrameId of the elements must refer to these numbers.
void DragAndDrop::SetFrameIDs() {
  int id = 0;
  for (auto& row : FramesInLines)
    for (auto& f : row) f.CurrentFrameId = id++;
}

void DragAndDrop::Reflect(engine::Reflector<DragAndDrop>& r) {
  r.Field("FramesStartPos", &DragAndDrop::FramesStartPos)
      .Field("DraggableElemStartPos", &DragAndDrop::DraggableElemStartPos)
      .Field("DefaultDraggableElemSize", &DragAndDrop::DefaultDraggableElemSize)
      .Field("DefaultFrameSize", &DragAndDrop::DefaultFrameSize)
      .Field("defaultTextSize", &DragAndDrop::defaultTextSize)
      .Field("defaultCharSize", &DragAndDrop::defaultCharSize)
      .Field("textMeshProPrefab", &DragAndDrop::textMeshProPrefab)
      .Field("MarginFrame", &DragAndDrop::MarginFrame)
      .Field("MarginDragElement", &DragAndDrop::MarginDragElement)
      .Field("CustomPosFrame", &DragAndDrop::CustomPosFrame)
      .Field("CustomPosDE", &DragAndDrop::CustomPosDE)
      .Field("FramesInLines", &DragAndDrop::FramesInLines)
      .Field("draggableElementsInLine", &DragAndDrop::draggableElementsInLine);
}

// CurrentFrameId and DeTransform are not listed, as they change or are set while playing.
void DraggableElement::Reflect(engine::Reflector<DraggableElement>& r) {
  r.Field("spriteOrText", &DraggableElement::spriteOrText)
      .Field("Resize", &DraggableElement::Resize)
      .Field("UseSpriteSize", &DraggableElement::UseSpriteSize)
      .Field("DeStartSize", &DraggableElement::DeStartSize)
      .Field("StartPos", &DraggableElement::StartPos)
      .Field("SpriteElement", &DraggableElement::SpriteElement)
      .Field("text", &DraggableElement::text)
      .Field("textPosition", &DraggableElement::textPosition)
      .Field("textSize", &DraggableElement::textSize)
      .Field("textCharSize", &DraggableElement::textCharSize)
      .Field("CorrectFrameId", &DraggableElement::CorrectFrameId)
      .Field("customStartPos", &DraggableElement::customStartPos)
      .Field("ldb", &DraggableElement::ldb)
      .Field("localizedStringId", &DraggableElement::localizedStringId);
}

void DraggableElementInLine::Reflect(engine::Reflector<DraggableElementInLine>& r) {
  r.Field("draggableElements", &DraggableElementInLine::draggableElements);
}

// DesInFrame is left out because it holds pointers that mean something only during a game;
// CurrentFrameId is listed, since elements refer to frames by it.
void Frame::Reflect(engine::Reflector<Frame>& r) {
  r.Field("ResizeFrame", &Frame::ResizeFrame)
      .Field("DontResizeDE", &Frame::DontResizeDE)
      .Field("UseFrameSpriteSize", &Frame::UseFrameSpriteSize)
      .Field("SizeOfElementsInFrame", &Frame::SizeOfElementsInFrame)
      .Field("FrameSize", &Frame::FrameSize)
      .Field("FramePos", &Frame::FramePos)
      .Field("FrameSprite", &Frame::FrameSprite)
      .Field("MaxElementsInFrame", &Frame::MaxElementsInFrame)
      .Field("CurrentFrameId", &Frame::CurrentFrameId)
      .Field("customFramePos", &Frame::customFramePos);
}

}  // namespace games::question::drag_and_drop
