/*
 * Lets the player spell an answer by tapping: a candidate fills the first free cell and is
 * disabled, and tapping a filled cell empties it and enables its candidate again. linkedChars
 * pairs each cell filled this way with its candidate, so that a removal brings back the right one.
 * After each addition the joined line is compared with the answer, and a match completes the stage
 * and ends the effect of taps. SetupStage supplies the answer, builds the rows and gathers the
 * cells, so it has to run before play.
 */
#include "games/scene/crossword/crossword_line_game_stage.h"

#include "core/shell/game_object_ui_extensions.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/text/utf8.h"
#include "frameworks/stages/stage_elements.h"
#include "frameworks/utility/grid_2d.h"
#include "games/scene/compare_strings/translit.h"

namespace games::scene::crossword {

KL_REGISTER(CrosswordSetupData)
KL_REGISTER(CrosswordLineChar)
KL_REGISTER(CrosswordInputChar)
KL_REGISTER(CrosswordLineField)
KL_REGISTER(CrosswordLineGameStage)

namespace {
// The live stage of a cell or candidate, once its taps may change the line.
CrosswordLineGameStage* Open(const engine::Ref<CrosswordLineGameStage>& s) {
  CrosswordLineGameStage* stage = s.get();
  return stage && !stage->stageCompleted() ? stage : nullptr;  // a spelled line stays as it is
}
}  // namespace

// Outside a stage the reference stays empty and Open turns the taps away.
void CrosswordLineChar::Awake() {
  crossword = GetComponentInParent<CrosswordLineGameStage>(true);
  letterLabel = GetComponentInChildren<engine::TextMesh3D>(true);
}

void CrosswordLineChar::OnMouseDown() {
  if (CrosswordLineGameStage* stage = Open(crossword); stage && isOccupied) stage->RemoveChar(this);
}

void CrosswordLineChar::SetChar(const std::string& text) {
  value = text;
  if (letterLabel) letterLabel->text = text;
  isOccupied = true;
}

// Line joins the values of free cells too, so EmptyValue becomes part of the text compared with
// the answer.
void CrosswordLineChar::ClearChar() {
  value = EmptyValue;
  if (letterLabel) letterLabel->text = EmptyValue;
  isOccupied = false;
}

void CrosswordInputChar::Awake() {
  crossword = GetComponentInParent<CrosswordLineGameStage>(true);
  letterLabel = GetComponentInChildren<engine::TextMesh3D>(true);
}

void CrosswordInputChar::OnMouseDown() {
  if (CrosswordLineGameStage* stage = Open(crossword)) stage->AddChar(this);
}

// A candidate has no occupied flag as a cell has; being disabled is what marks it as used.
void CrosswordInputChar::SetChar(const std::string& text) {
  value = text;
  if (letterLabel) letterLabel->text = text;
}

void CrosswordLineField::Awake() { sprite = GetComponent<engine::SpriteRenderer>(); }

void CrosswordLineField::SetWidth(float width) {
  // Looks the renderer up directly when it is not cached, as SetupStage may get here before Awake
  // has run. The height is kept.
  if (engine::SpriteRenderer* sr = sprite ? sprite.get() : GetComponent<engine::SpriteRenderer>())
    sr->setSize(engine::Vector2(width, sr->size().y));
}

void CrosswordLineGameStage::Awake() { GatherCells(); }

namespace {
// Shown below the stage whether or not the stage itself is shown yet (it wakes on its way in).
bool ShownBelow(const engine::Component* c, const engine::GameObject* stage) {
  // The walk stops short of the stage, so an inactive stage does not matter, while an inactive row
  // in between rules out everything under it.
  for (const engine::GameObject* g = c->gameObject(); g && g != stage; g = g->parent())
    if (!g->activeSelf()) return false;
  return true;
}
}  // namespace

void CrosswordLineGameStage::GatherCells() {
  // Rebuilt from nothing, so gathering again after the rows change leaves no duplicates. The order
  // of this list is the order in which the line is read and filled.
  lineChars.clear();
  for (CrosswordLineChar* cell : GetComponentsInChildren<CrosswordLineChar>(true))
    if (ShownBelow(cell, gameObject())) lineChars.emplace_back(cell);
}

void CrosswordLineGameStage::AddChar(CrosswordInputChar* pressedChar) {
  if (!pressedChar) return;
  // Gaps are filled first: if the second of three letters is taken back, the next tap goes into
  // cell 2, not cell 4. With no free cell the loop ends and the candidate stays enabled.
  for (const auto& cell : lineChars) {
    if (!cell || cell->isOccupied) continue;
    cell->SetChar(pressedChar->value);
    core::shell::GameObjectUiExtensions::DisableSelf(pressedChar);
    linkedChars.emplace_back(cell, engine::Ref<CrosswordInputChar>(pressedChar));
    CheckStage();
    return;
  }
}

// A cell with no recorded candidate is still cleared.
void CrosswordLineGameStage::RemoveChar(CrosswordLineChar* clearedChar) {
  for (auto it = linkedChars.begin(); it != linkedChars.end(); ++it) {
    if (it->first.get() != clearedChar) continue;
    if (CrosswordInputChar* candidate = it->second.get()) core::shell::GameObjectUiExtensions::EnableSelf(candidate);
    linkedChars.erase(it);
    // The erase has made the iterator invalid, so the loop must end here.
    break;
  }
  if (clearedChar) clearedChar->ClearChar();
}

std::string CrosswordLineGameStage::Line() const {
  std::string line;
  for (const auto& cell : lineChars)
    if (cell) line += cell->value;
  return line;
}

// Case and the folded apostrophe forms do not count as differences. A full but wrong line reports
// nothing, so the player can take letters back; the early return keeps a finished stage from
// completing twice.
void CrosswordLineGameStage::CheckStage() {
  if (stageCompleted()) return;
  if (Translit::CompareStrings(Line(), answer)) OnStageCompleted(true);
}

void CrosswordLineGameStage::SetupStage(const std::shared_ptr<engine::Record>& record) {
  auto data = std::dynamic_pointer_cast<CrosswordSetupData>(record);
  if (!data) {
    engine::Log::Error("CrosswordLineGameStage: the setup record is not a CrosswordSetupData");
    return;
  }
  answer = data->answer;
  if (auto* image = GetComponentInChildren<frameworks::stages::ImageElement>(true)) image->SetSprite(data->crosswordSprite);
  // A positive answerLength wins; otherwise the letters are counted as code points, so "КОТ" gives
  // 3 cells although it is 6 bytes long.
  const int n = data->answerLength > 0 ? data->answerLength : static_cast<int>(engine::text::DecodeUtf8(data->answer).size());
  // Rows are told apart by position: the first holds the answer, the second and third the
  // candidates. Missing rows are skipped.
  std::vector<frameworks::utility::GridConstructor*> rows = GetComponentsInChildren<frameworks::utility::GridConstructor>(true);
  if (auto* field = GetComponentInChildren<CrosswordLineField>(true)) field->SetWidth(static_cast<float>(n) * CellSpacing);
  if (!rows.empty()) rows[0]->ConstructGrid(CellSpacing, n);
  std::vector<std::string> letters;
  std::string current;
  // The added space flushes the last group. Cutting at spaces byte by byte cannot split a letter,
  // as no multi-byte UTF-8 character contains a space byte. A group may hold several characters:
  // "O' K" gives "O'" and "K", and repeated spaces add nothing.
  for (char c : data->inputChars + " ") {
    if (c != ' ') {
      current += c;
    } else if (!current.empty()) {
      letters.push_back(current);
      current.clear();
    }
  }
  const int m = static_cast<int>(letters.size());
  // The odd candidate goes to the upper of the two rows: 7 letters give 4 and 3, 8 give 4 and 4.
  if (rows.size() > 1) rows[1]->ConstructGrid(CellSpacing, m / 2 + m % 2);
  if (rows.size() > 2) rows[2]->ConstructGrid(CellSpacing, m / 2);
  // Collected after the rows are built, so that the search sees them as ConstructGrid left them.
  std::vector<CrosswordInputChar*> candidates;
  for (CrosswordInputChar* c : GetComponentsInChildren<CrosswordInputChar>(true))
    if (ShownBelow(c, gameObject())) candidates.push_back(c);
  // Stops at the shorter list: spare candidates keep their text and spare letters are dropped.
  for (size_t i = 0; i < candidates.size() && i < letters.size(); ++i) candidates[i]->SetChar(letters[i]);
  // Awake may have gathered the cells before the answer row had its final length, so the list is
  // renewed here.
  GatherCells();
}

void CrosswordSetupData::Reflect(engine::Reflector<CrosswordSetupData>& r) {
  r.Field("answer", &CrosswordSetupData::answer)
      .Field("answerLength", &CrosswordSetupData::answerLength)
      .Field("crosswordSprite", &CrosswordSetupData::crosswordSprite)
      .Field("inputChars", &CrosswordSetupData::inputChars);
}

void CrosswordLineChar::Reflect(engine::Reflector<CrosswordLineChar>& r) {
  r.Field("value", &CrosswordLineChar::value);
}

void CrosswordInputChar::Reflect(engine::Reflector<CrosswordInputChar>& r) {
  r.Field("value", &CrosswordInputChar::value);
}

// Just the answer is reflected; lineChars and linkedChars are filled at run time.
void CrosswordLineGameStage::Reflect(engine::Reflector<CrosswordLineGameStage>& r) {
  r.Field("answer", &CrosswordLineGameStage::answer);
}

}  // namespace games::scene::crossword
