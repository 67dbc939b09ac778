/*
 * Lays out options in centred rows, tracks which ones are chosen and judges the choice by ID. Init
 * resets the state and calls CreateStartScene, which gives each option an ID component and a
 * clickable frame. Clicks arrive in OnOptionClick, which keeps usersAnswers and usersChosenOptions
 * in step, index for index, and switches Next. CheckAnswer reads those IDs, and
 * ChangeStateAfterAnswer disables the frames. Options are built inactive, so SceneIn has to run
 * before they can be seen.
 */
#include "games/question/multiple_choice/multiple_choice.h"

#include <algorithm>
#include <stdexcept>

#include "core/localization/localized_string.h"
#include "engine/async/awaitables.h"
#include "engine/content/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text_mesh_3d.h"
#include "frameworks/utility/animation_utility.h"
#include "frameworks/utility/id.h"
#include "games/question/game_constructor.h"
#include "games/question/options_navigator.h"
#include "games/question/scene_items.h"

namespace games::question::multiple_choice {

using frameworks::utility::AnimationUtility;

IGame* MultipleChoice::Init(GameConstructor* constructor, engine::GameObject* questionParent) {
  gameConstructor = constructor;
  parentObject = questionParent;
  usersAnswers.clear();
  usersChosenOptions.clear();
  optionNavigatorsList.clear();
  engine::GameObject* root = engine::GameObject::Create("Options Parent");
  root->SetParent(questionParent, true);
  // Must be set before CreateStartScene, which hangs the options under this object.
  allObjects = root;
  CreateStartScene();
  return this;
}

namespace {

// The text of a text option: its database entry in the current language when there is one.
std::string OptionText(const CellWithID& cell) {
  const core::localization::LocalizedString* s =
      core::localization::LocalizedDatabase::LookUp(cell.ldb.get(), cell.localizedStringId, "MultipleChoice");
  return s ? core::localization::LocalizedStringExtensions::GetCurrentLocaleValue(*s) : cell.String;
}

}  // namespace

// Works in two passes. The first builds the options and measures each row, since a row can be
// centred only once its full width is known; the second places them. Rows run downwards from
// StartPosition.
void MultipleChoice::CreateStartScene() {
  engine::GameObject* root = allObjects.get();
  OptionsNavigator* frameTemplate = gameConstructor ? gameConstructor->GetOptionsNavigator() : nullptr;
  std::vector<float> rowWidth;
  std::vector<float> rowBottom;
  std::vector<bool> free;
  float bottom = 0;
  for (auto& row : options) {
    float width = 0;
    float tallest = 0;
    for (auto& cell : row) {
      engine::GameObject* option = nullptr;
      if (cell.textOrSprite == TextOrSprite::Text) {
        if (!TextPrefab) throw std::invalid_argument("MultipleChoice: a text option without a text template");
        option = engine::Instantiate(TextPrefab.get());
        if (auto* t = option->GetComponent<engine::TextMesh3D>()) t->text = OptionText(cell);
        const engine::Vector2 box = cell.AdvancedOptions ? cell.TextSize : DefaultTextSize;
        if (auto* rt = dynamic_cast<engine::RectTransform*>(option->transform())) rt->sizeDelta = box;
        if (!cell.AdvancedOptions) {
          width += box.x + Margin.x;
          tallest = std::max(tallest, box.y);
        }
        // Kept for the frame size below and for the placing pass.
        cell.CellSize = box;
      } else if (cell.textOrSprite == TextOrSprite::Sprite) {
        engine::SpriteRenderer* sr = NewSprite("Option", cell.Sprite, nullptr);
        sr->drawMode = engine::SpriteDrawMode::Sliced;
        const engine::Vector2 natural = cell.Sprite ? cell.Sprite->size() : engine::Vector2{0, 0};
        float f = FitFactor(natural, DefaultSpriteSize);
        // Advanced settings replace the default fit: factor 1 keeps the natural size, otherwise
        // the picture is fitted to the cell's own SpriteSize.
        if (cell.AdvancedOptions) f = cell.UseSpriteSize ? 1 : FitFactor(natural, cell.SpriteSize);
        const engine::Vector2 drawn{natural.x * f, natural.y * f};
        sr->setSize(drawn);
        // A picture with its own position takes no room in the row.
        if (!(cell.AdvancedOptions && cell.Position)) {
          width += drawn.x + Margin.x;
          tallest = std::max(tallest, drawn.y);
        }
        cell.CellSize = drawn;
        option = sr->gameObject();
      } else {
        throw std::out_of_range("MultipleChoice: an option of unknown kind " +
                                std::to_string(static_cast<int>(cell.textOrSprite)));
      }
      option->SetParent(root, false);
      option->AddComponent<frameworks::utility::ID>()->setId(cell.ID);
      option->SetActive(false);
      if (frameTemplate) {
        OptionsNavigator* frame = engine::Instantiate(frameTemplate);
        // The frame is slightly larger than its option: a text of 2 by 1.2 gets a frame of 2.2 by
        // 1.4.
        frame->SetSize(cell.CellSize.x + 0.2f, cell.CellSize.y + 0.2f);
        frame->gameObject()->SetParent(option, false);
        frame->SetOnMuseDown([this](OptionsNavigator* o) { OnOptionClick(o); });
        // Asked through the lesson rather than stored, so the frame follows the lesson's current
        // state; an empty lesson reference means no input.
        frame->takesInput = [lesson = gameConstructor] { return lesson && lesson->TakesAnswers(); };
        optionNavigatorsList.emplace_back(frame);
      } else {
        engine::Log::Error("MultipleChoice: no option frame template; the options cannot be chosen");
      }
      // One flag per option in build order, the same order as the root's children, so k below
      // indexes both.
      free.push_back(cell.AdvancedOptions && cell.Position.has_value());
    }
    // Each counted option added a margin, so the last one is taken off. Two texts 2 wide with a
    // margin of 0.5 give 2.5 + 2.5 - 0.5 = 4.5; the row starts at -2.25 and the centres fall at
    // -1.25 and 1.25.
    rowWidth.push_back(width - Margin.x);
    bottom += tallest + Margin.y;
    rowBottom.push_back(bottom);
  }

  size_t k = 0;
  for (size_t r = 0; r < options.size(); ++r) {
    const float x0 = -rowWidth[r] / 2;
    float a = 0;
    for (const auto& cell : options[r]) {
      engine::GameObject* option = root->GetChild(k);
      engine::Vector3 p{0, 0, 0};
      if (free[k]) {
        p = {cell.Position->x, cell.Position->y, 0};
      } else {
        p.x = x0 + a + cell.CellSize.x / 2;
        // Later rows are centred on their own band. With rows 1.2 tall and a margin of 0.4,
        // rowBottom is 1.6 and 3.2, so the second row sits at -(3.2 + 1.6 - 0.4) / 2 = -2.2. In
        // the first row the options are aligned by their top edges at 0 instead.
        p.y = r == 0 ? -cell.CellSize.y / 2 : -(rowBottom[r] + rowBottom[r - 1] - Margin.y) / 2;
      }
      option->transform()->setLocalPosition(p);
      a = (p.x - x0) + Margin.x + cell.CellSize.x / 2;
      ++k;
    }
  }
  root->transform()->setLocalPosition({StartPosition.x, StartPosition.y, 0});
}

// A painted frame counts as already chosen, so clicking it withdraws the choice; an unpainted one
// is added.
void MultipleChoice::OnOptionClick(OptionsNavigator* option) {
  auto at = std::find_if(usersChosenOptions.begin(), usersChosenOptions.end(),
                         [option](const engine::Ref<OptionsNavigator>& o) { return o.get() == option; });
  if (option->isPainted()) {
    if (at != usersChosenOptions.end()) {
      const auto i = at - usersChosenOptions.begin();
      usersChosenOptions.erase(at);
      usersAnswers.erase(usersAnswers.begin() + i);
    }
  } else {
    // When the limit is reached the oldest choice gives way: with a maximum of 2 and answers 4, 7,
    // clicking 9 leaves 7, 9. The test for empty keeps front() off an empty list when the maximum
    // is 0.
    if (static_cast<int>(usersAnswers.size()) >= maximumChoices && !usersAnswers.empty()) {
      if (usersChosenOptions.front()) usersChosenOptions.front()->Clear();
      usersChosenOptions.erase(usersChosenOptions.begin());
      usersAnswers.erase(usersAnswers.begin());
    }
    usersChosenOptions.emplace_back(option);
    // The ID sits on the option, which is the frame's parent. Without one, -1 is stored so that
    // both lists keep the same length.
    auto* id = option->gameObject()->parent() ? option->gameObject()->parent()->GetComponent<frameworks::utility::ID>()
                                              : nullptr;
    usersAnswers.push_back(id ? id->Id() : -1);
  }
  if (gameConstructor) gameConstructor->SetNextInteractable(static_cast<int>(usersAnswers.size()) == maximumChoices);
}

void MultipleChoice::ChangeStateAfterAnswer() {
  for (const auto& o : optionNavigatorsList)
    if (o) o->isDisabled = true;
}

bool MultipleChoice::CheckAnswer() {
  if (static_cast<int>(usersAnswers.size()) != maximumChoices) {
    // Next stays off until the answer is complete; judged anyway, an incomplete answer is wrong.
    engine::Log::Errorf("Expected total {} answers. But got {} answers.", maximumChoices, usersAnswers.size());
    return false;
  }
  // Order does not matter: with correct answers 1 and 3, choosing 3 then 1 is right, while 1 and 2
  // is wrong.
  return std::all_of(usersAnswers.begin(), usersAnswers.end(), [this](int id) {
    return std::find(correctAnswers.begin(), correctAnswers.end(), id) != correctAnswers.end();
  });
}

namespace {

// Returns a copy, because the scene methods wait between options and the child list could change
// meanwhile.
std::vector<engine::Ref<engine::GameObject>> ChildrenOf(engine::GameObject* g) {
  std::vector<engine::Ref<engine::GameObject>> out;
  if (!g) return out;
  for (const auto& c : g->children()) out.emplace_back(c.get());
  return out;
}

}  // namespace

// Each entrance starts 200 ms after the previous one without waiting for it to end. Five options
// take 5 x 0.2 s plus the final second, 2 s in all.
engine::Task<void> MultipleChoice::SceneIn() {
  for (const auto& option : ChildrenOf(allObjects.get())) {
    if (!option) continue;
    option->SetActive(true);
    AnimationUtility::ScaleIn(option, 2, std::nullopt, 1, 0).Forget();
    co_await engine::Delay(200);
  }
  co_await engine::WaitForSeconds(1);
}

engine::Task<void> MultipleChoice::SceneOut() {
  auto children = ChildrenOf(allObjects.get());
  // The last option leaves first.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (!*it) continue;
    AnimationUtility::ScaleOut(*it, 2.7f, std::nullopt, 1).Forget();
    co_await engine::Delay(100);
  }
  co_await engine::WaitForSeconds(1);
}

// Numbers run on across rows: rows of two and three options get 0, 1 and 2, 3, 4. correctAnswers
// is not adjusted, so its entries may point to other options afterwards.
void MultipleChoice::SetOptionsID() {
  int id = 0;
  for (auto& row : options)
    for (auto& cell : row) cell.ID = id++;
}

// Growing fills with 0, which is itself a usable option ID, so new entries need to be set;
// shrinking drops entries from the end. A negative maximum gives an empty list.
void MultipleChoice::SetAnswersListSize() {
  correctAnswers.resize(static_cast<size_t>(std::max(0, maximumChoices)), 0);
}

void MultipleChoice::Reflect(engine::Reflector<MultipleChoice>& r) {
  r.Field("options", &MultipleChoice::options)
      .Field("TextPrefab", &MultipleChoice::TextPrefab)
      .Field("StartPosition", &MultipleChoice::StartPosition)
      .Field("Margin", &MultipleChoice::Margin)
      .Field("DefaultSpriteSize", &MultipleChoice::DefaultSpriteSize)
      .Field("DefaultTextSize", &MultipleChoice::DefaultTextSize)
      .Field("maximumChoices", &MultipleChoice::maximumChoices)
      .Field("correctAnswers", &MultipleChoice::correctAnswers);
}

// CellSize is left out because layout recomputes it.
void CellWithID::Reflect(engine::Reflector<CellWithID>& r) {
  r.Field("textOrSprite", &CellWithID::textOrSprite)
      .Field("String", &CellWithID::String)
      .Field("Sprite", &CellWithID::Sprite)
      .Field("ldb", &CellWithID::ldb)
      .Field("localizedStringId", &CellWithID::localizedStringId)
      .Field("AdvancedOptions", &CellWithID::AdvancedOptions)
      .Field("UseSpriteSize", &CellWithID::UseSpriteSize)
      .Field("Position", &CellWithID::Position)
      .Field("SpriteSize", &CellWithID::SpriteSize)
      .Field("TextSize", &CellWithID::TextSize)
      .Field("ID", &CellWithID::ID);
}

}  // namespace games::question::multiple_choice
