/*
 * Builds a question answered by typing: a field and a prompt, text or picture, for each element,
 * set out in rows. Init creates everything hidden under one container on the canvas, SceneIn
 * scales it in, and SceneOut scales it out and destroys the container. The order of elements in
 * GameElementsInLine ties the parts together: _playerInputs, the measured slots and the
 * container's children all follow it, and CheckAnswer relies on it to match a field with its
 * expected answer.
 */
#include "games/question/input_answer/input_answer.h"

#include <algorithm>
#include <stdexcept>

#include "core/localization/localized_string.h"
#include "engine/async/awaitables.h"
#include "engine/content/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/core/runtime.h"
#include "engine/text/utf8.h"
#include "engine/ui/image.h"
#include "frameworks/utility/animation_utility.h"
#include "games/question/game_constructor.h"
#include "games/question/question_link.h"
#include "games/scene/compare_strings/translit.h"

namespace games::question::input_answer {

using frameworks::utility::AnimationUtility;

namespace {

// Covers Unicode white space beyond ASCII, so a no-break space (0xA0) or an ideographic one
// (0x3000) counts as blank, and adds the zero-width 0xFEFF.
bool Blank(char32_t c) {
  return c == ' ' || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
         c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

engine::RectTransform* RectOf(engine::GameObject* g) { return g ? dynamic_cast<engine::RectTransform*>(g->transform()) : nullptr; }

// An object without a rect transform measures zero, which makes the fitting steps below leave it
// alone.
engine::Vector2 SizeOf(engine::GameObject* g) {
  auto* rt = RectOf(g);
  return rt ? rt->sizeDelta : engine::Vector2{0, 0};
}

// Only the rect part is guarded: g itself must not be null.
void Place(engine::GameObject* g, float x, float y) {
  if (auto* rt = RectOf(g)) rt->anchoredPosition = {x, y};
  g->transform()->setLocalPosition({x, y, 0});
}

}  // namespace

// Works on code points, not bytes, because a blank such as 0x3000 takes three bytes in UTF-8.
// Blanks inside the text stay; a text of blanks alone comes out empty, which CheckNext relies on.
std::string TrimBlanks(const std::string& s) {
  const std::u32string cps = engine::text::DecodeUtf8(s);
  size_t begin = 0;
  size_t end = cps.size();
  while (begin < end && Blank(cps[begin])) ++begin;
  while (end > begin && Blank(cps[end - 1])) --end;
  return engine::text::EncodeUtf8(std::u32string_view(cps).substr(begin, end - begin));
}

bool SameAnswer(const std::string& typed, const std::string& expected) {
  return games::scene::Translit::CompareStrings(TrimBlanks(typed), TrimBlanks(expected));
}

std::string ElementWithInput::LocalizedText() const {
  // An entry that is not found falls back to the element's own text.
  const core::localization::LocalizedString* s =
      core::localization::LocalizedDatabase::LookUp(ldb.get(), localizedStringId, "InputAnswer");
  return s ? core::localization::LocalizedStringExtensions::GetCurrentLocaleValue(*s) : text;
}

IGame* InputAnswer::Init(GameConstructor* constructor, engine::GameObject*) {
  // Set before the build, since each field's listener makes its question link from it.
  gameConstructor = constructor;
  animatedObjects.clear();
  CreateStartScene();
  return this;
}

// Scales the sizeDelta of the whole subtree, so a field's inner parts shrink with it; positions
// and font sizes are not touched. Children are visited even below an object that has no rect
// transform.
void InputAnswer::Resizing(engine::GameObject* rect, float ratio) {
  if (!rect) return;
  if (auto* rt = RectOf(rect)) rt->sizeDelta = {rt->sizeDelta.x * ratio, rt->sizeDelta.y * ratio};
  for (const auto& c : rect->children()) Resizing(c.get(), ratio);
}

// Works in two passes: the first creates and measures everything, the second places it, because
// centring a row needs its full width, known only after its last element. A missing canvas or a
// missing template that an element needs throws invalid_argument.
void InputAnswer::CreateStartScene() {
  _playerInputs.clear();
  GameElementTransforms.clear();
  engine::GameObject* canvas = Canvas ? Canvas->gameObject() : nullptr;
  if (!canvas) throw std::invalid_argument("InputAnswer: no canvas to put the fields on");
  engine::GameObject* parent = engine::GameObject::Attach(engine::GameObject::CreateDetached("Typed Answers", true), canvas);
  parent->transform()->setLocalPosition({0, 0, 0});
  parent->transform()->setLocalScale({1, 1, 1});
  ParentOfCanvasElements = parent->transform();

  struct Laid {
    float before, after;  // running slot sums of the row before and after the element
    size_t row;
  };
  std::vector<Laid> laid;
  std::vector<float> rowTotal, rowSum;
  float H = 0;
  for (auto& line : GameElementsInLine) {
    float h = 0;
    float W = 0;
    for (auto& e : line.Elements) {
      // An advanced element without a field of its own still uses the default template.
      engine::InputField* original = e.AdvancedOption && e.InputField ? e.InputField.get() : DefaultInput.get();
      if (!original) throw std::invalid_argument("InputAnswer: no input field template");
      engine::InputField* field = engine::Instantiate(original, parent, false);
      const engine::Vector2 fs = SizeOf(field->gameObject());
      const engine::Vector2 T = e.AdvancedOption ? e.InputSize : DefaultInputFieldSize;
      // The smaller ratio fits the field into the target and keeps its proportions: 200 by 50 into
      // 100 by 50 gives min(0.5, 1) = 0.5, so 100 by 25.
      if (fs.x > 0 && fs.y > 0) Resizing(field->gameObject(), std::min(T.x / fs.x, T.y / fs.y));
      _playerInputs.emplace_back(field);
      // The fields stand on the canvas, outside the lesson: they reach this game through its
      // question, which is gone once the lesson is.
      field->onValueChanged.AddListener([question = QuestionLink::Of(gameConstructor.get(), this)](const std::string&) {
        if (Question* q = question.get()) q->inputAnswer.CheckNext();
      });
      if (engine::Text* typed = field->textComponent.get()) {
        typed->color = DefaultInputColor;
        typed->fontSize = DefaultInputCharSize;
        typed->supportRichText = false;  // a child's "<b>" is letters, not markup
        typed->alignment = TextInInputFieldPosition == TextInInputFieldPos::Right  ? engine::TextAnchor::MiddleRight
                           : TextInInputFieldPosition == TextInInputFieldPos::Left ? engine::TextAnchor::MiddleLeft
                                                                                   : engine::TextAnchor::MiddleCenter;
      }
      engine::GameObject* prompt = nullptr;
      if (e.SpriteOrText == SpriteOrText::Text) {
        if (!DefaultTextPrefab) throw std::invalid_argument("InputAnswer: no text template for a text prompt");
        engine::Text* t = engine::Instantiate(DefaultTextPrefab.get(), parent, false);
        t->setText(e.localizedStringId != 0 ? e.LocalizedText() : e.text);
        prompt = t->gameObject();
      } else {
        prompt = engine::GameObject::Attach(engine::GameObject::CreateDetached("Prompt", true), parent);
        auto* image = prompt->AddComponent<engine::Image>();
        image->sprite = e.Sprite;
        image->raycastTarget = false;
        // The sprite's own size supplies the proportions for the fitting below; without a sprite a
        // square stands in.
        if (auto* rt = RectOf(prompt))
          rt->sizeDelta = e.Sprite ? engine::Vector2{e.Sprite->rect.width, e.Sprite->rect.height} : engine::Vector2{100, 100};
      }
      const engine::Vector2 ps = SizeOf(prompt);
      const engine::Vector2 S = e.AdvancedOption ? e.SpriteOrTextSize : DefaultSpriteOrTextSize;
      if (ps.x > 0 && ps.y > 0) {
        // The same fit as for the field, but applied to the prompt alone, not to its children.
        const float k = std::min(S.x / ps.x, S.y / ps.y);
        if (auto* rt = RectOf(prompt)) rt->sizeDelta = {ps.x * k, ps.y * k};
      }
      prompt->SetActive(false);
      animatedObjects.emplace_back(prompt);

      const float before = W;
      // An advanced element takes no room in the row, since it may stand anywhere: its before and
      // after are equal. The others reserve a slot from the default sizes, not the fitted ones:
      // field 200, prompt 100, gap 10 and margin 40 side by side make 350.
      if (!e.AdvancedOption) {
        const bool side = e.Direction == Direction::Right || e.Direction == Direction::Left;
        const float g = MarginBetweenSpriteOrTextAndInput;
        if (side) {
          W += DefaultInputFieldSize.x + DefaultSpriteOrTextSize.x + g + Margin.x;
          h = std::max(h, std::max(DefaultInputFieldSize.y, DefaultSpriteOrTextSize.y) + Margin.y);
        } else {
          W += std::max(DefaultInputFieldSize.x, DefaultSpriteOrTextSize.x) + Margin.x;
          h = std::max(h, DefaultInputFieldSize.y + DefaultSpriteOrTextSize.y + Margin.y + g);
        }
      }
      // The row's total is pushed after its elements, so the present size of rowTotal is this
      // row's index.
      laid.push_back({before, W, rowTotal.size()});
    }
    rowTotal.push_back(W);
    // rowSum holds each row's lower edge as a distance below StartPosition.y: heights 80 and 60
    // give 80 and 140.
    H += h;
    rowSum.push_back(H);
  }
  for (const auto& c : parent->children()) GameElementTransforms.emplace_back(c->transform());

  size_t k = 0;
  for (size_t i = 0; i < GameElementsInLine.size(); ++i) {
    const float Hb = i > 0 ? rowSum[i - 1] : 0;
    const float Ha = rowSum[i];
    for (auto& e : GameElementsInLine[i].Elements) {
      // The first pass attached a field and then its prompt for each element, so element k owns
      // children 2k and 2k + 1. Another child put between them would shift every later pair.
      engine::GameObject* field = parent->GetChild(2 * k);
      engine::GameObject* prompt = parent->GetChild(2 * k + 1);
      field->SetActive(false);
      animatedObjects.emplace_back(field);
      const Laid& l = laid[k];
      const float L = rowTotal[l.row];
      const engine::Vector2 f = SizeOf(field), p = SizeOf(prompt);
      const float g = e.AdvancedOption ? e.Margin : MarginBetweenSpriteOrTextAndInput;
      // X0 is the slot's left edge and Xc its middle, with the row centred on StartPosition.x. Two
      // slots of 350 around x = 0 start at -350 and 0. Rows are not centred vertically; they run
      // down from StartPosition.y.
      const float X0 = StartPosition.x - L / 2 + l.before;
      const float Xc = StartPosition.x - L / 2 + (l.before + l.after) / 2;
      const float Yc = StartPosition.y - (Hb + Ha) / 2;
      // Direction tells on which side of the prompt the field lies. The part placed first, the
      // prompt for Right and Down and the field for Left and Up, takes an advanced element's
      // Position as its centre; the other is set off from it by half of both sizes plus the gap.
      switch (e.Direction) {
        case Direction::Right: {
          // In the slot from -350, a prompt 100 wide is centred at -300 and, with a gap of 10, a
          // field 200 wide at -140. It ends at -40, leaving the margin of 40 before the next slot.
          const engine::Vector2 a = e.AdvancedOption ? e.Position : engine::Vector2{X0 + p.x / 2, Yc};
          Place(prompt, a.x, a.y);
          Place(field, a.x + p.x / 2 + g + f.x / 2, a.y);
          break;
        }
        case Direction::Left: {
          const engine::Vector2 a = e.AdvancedOption ? e.Position : engine::Vector2{X0 + f.x / 2, Yc};
          Place(field, a.x, a.y);
          Place(prompt, a.x + f.x / 2 + g + p.x / 2, a.y);
          break;
        }
        case Direction::Down: {
          const engine::Vector2 a = e.AdvancedOption ? e.Position : engine::Vector2{Xc, StartPosition.y - Hb - p.y / 2};
          Place(prompt, a.x, a.y);
          Place(field, a.x, a.y - p.y / 2 - g - f.y / 2);
          break;
        }
        case Direction::Up: {
          // In the first row the field's top edge lies at StartPosition.y; in later rows its
          // centre stands half a prompt's height above the row's middle.
          const engine::Vector2 a = e.AdvancedOption ? e.Position
                                    : i == 0        ? engine::Vector2{Xc, StartPosition.y - f.y / 2}
                                                    : engine::Vector2{Xc, StartPosition.y + p.y / 2 - (Hb + Ha) / 2};
          Place(field, a.x, a.y);
          Place(prompt, a.x, a.y - f.y / 2 - g - p.y / 2);
          break;
        }
      }
      // k counts on across rows and is not reset for a new line.
      ++k;
    }
  }
}

void InputAnswer::CheckNext() {
  bool all = true;
  // One blank or vanished field is enough to disable Next; a question without fields leaves it
  // enabled.
  for (const auto& f : _playerInputs) all = all && f && !TrimBlanks(f->text()).empty();
  if (gameConstructor) gameConstructor->SetNextInteractable(all);
}

bool InputAnswer::CheckAnswer() {
  size_t k = 0;
  bool right = true;
  for (const auto& line : GameElementsInLine)
    for (const auto& e : line.Elements) {
      const engine::InputField* f = k < _playerInputs.size() ? _playerInputs[k].get() : nullptr;
      // Raised before the check, so the log counts answers from one.
      ++k;
      if (!f) {
        // Judged without all its fields (they were never built or went away): wrong, not a crash.
        engine::Log::Errorf("InputAnswer: no field for answer {} of the question", k);
        return false;
      }
      // A wrong answer does not end the loop, so a missing field further on is still logged. A
      // question without elements counts as right.
      right = right && SameAnswer(f->text(), e.CorrectAnswer);
    }
  return right;
}

engine::Task<void> InputAnswer::SceneIn() {
  for (const auto& g : animatedObjects) {
    if (!g) continue;
    g->SetActive(true);
    // The animations start together and none is awaited; the scene takes one second however many
    // objects there are.
    AnimationUtility::ScaleIn(g).Forget();
  }
  co_await engine::WaitForSeconds(1);
}

engine::Task<void> InputAnswer::SceneOut() {
  for (const auto& g : animatedObjects)
    if (g) AnimationUtility::ScaleOut(g, 1, std::nullopt, 1).Forget();
  // This wait is all that keeps the container from being destroyed while the objects are still
  // scaling out.
  co_await engine::WaitForSeconds(1);
  // The fields live on the canvas, not under the question: they go with it rather than pile up.
  if (ParentOfCanvasElements) engine::Destroy(ParentOfCanvasElements->gameObject());
}

void ElementWithInput::Reflect(engine::Reflector<ElementWithInput>& r) {
  r.Field("CorrectAnswer", &ElementWithInput::CorrectAnswer)
      .Field("AdvancedOption", &ElementWithInput::AdvancedOption)
      .Field("InputSize", &ElementWithInput::InputSize)
      .Field("SpriteOrTextSize", &ElementWithInput::SpriteOrTextSize)
      .Field("Position", &ElementWithInput::Position)
      .Field("Margin", &ElementWithInput::Margin)
      .Field("Direction", &ElementWithInput::Direction)
      .Field("SpriteOrText", &ElementWithInput::SpriteOrText)
      .Field("InputField", &ElementWithInput::InputField)
      .Field("Sprite", &ElementWithInput::Sprite)
      .Field("text", &ElementWithInput::text)
      .Field("ldb", &ElementWithInput::ldb)
      .Field("localizedStringId", &ElementWithInput::localizedStringId);
}

void GameElements::Reflect(engine::Reflector<GameElements>& r) { r.Field("Elements", &GameElements::Elements); }

// Only settings are listed; the fields, the container and the animated objects are made anew by
// Init.
void InputAnswer::Reflect(engine::Reflector<InputAnswer>& r) {
  r.Field("TextInInputFieldPosition", &InputAnswer::TextInInputFieldPosition)
      .Field("DefaultInputColor", &InputAnswer::DefaultInputColor)
      .Field("DefaultInputCharSize", &InputAnswer::DefaultInputCharSize)
      .Field("StartPosition", &InputAnswer::StartPosition)
      .Field("Margin", &InputAnswer::Margin)
      .Field("MarginBetweenSpriteOrTextAndInput", &InputAnswer::MarginBetweenSpriteOrTextAndInput)
      .Field("DefaultInputFieldSize", &InputAnswer::DefaultInputFieldSize)
      .Field("DefaultSpriteOrTextSize", &InputAnswer::DefaultSpriteOrTextSize)
      .Field("Canvas", &InputAnswer::Canvas)
      .Field("DefaultInput", &InputAnswer::DefaultInput)
      .Field("DefaultTextPrefab", &InputAnswer::DefaultTextPrefab)
      .Field("GameElementsInLine", &InputAnswer::GameElementsInLine);
}

}  // namespace games::question::input_answer
