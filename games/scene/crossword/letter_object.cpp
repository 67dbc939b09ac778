/*
 * Runs both halves of a letter match, with _type choosing the role. A box capitalises and hides
 * its letter at Start and registers with the game controller. A tile is held from mouse down to
 * mouse up, and meanwhile FixedUpdate stores the box under the pointer in _collidedLetterObject.
 * The contact callbacks write the same field, so the release judges whichever box was stored last.
 */
#include "games/scene/crossword/letter_object.h"

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/camera.h"
#include "engine/text/case_mapping.h"
#include "games/scene/crossword/crossword_game_controller.h"

namespace games::scene::crossword {

KL_REGISTER(LetterObject)

void LetterObject::Reflect(engine::Reflector<LetterObject>& r) {
  r.Field("_type", &LetterObject::_type).Field("_letter", &LetterObject::_letter).Field("_textObject", &LetterObject::_textObject);
}

namespace {
// A null collider gives null, so a probe that hits nothing also clears the remembered box.
LetterObject* LetterOf(engine::Collider2D* c) { return c ? c->GetComponent<LetterObject>() : nullptr; }
}  // namespace

void LetterObject::SetLetter(const std::string& letter) {
  _letter = letter;
  if (_textObject) _textObject->text = letter;
  gameObject()->setName(letter);
}

void LetterObject::SetTextEnabled(bool enabled) {
  if (_textObject) _textObject->gameObject()->SetActive(enabled);
}

bool LetterObject::TextEnabled() const { return _textObject && _textObject->gameObject()->activeSelf(); }

void LetterObject::Init() {
  // Tiles keep their letter as authored and are not counted among the letters to find.
  if (_type != LetterType::LetterBox) return;
  // A box authored in small letters (ё) still takes the capital tile (Ё).
  SetLetter(engine::text::ToUpper(_letter));
  SetTextEnabled(false);
  if (CrosswordGameController* game = CrosswordGameController::Instance.get()) game->AddLetterToFind(this);
}

void LetterObject::Start() { Init(); }

void LetterObject::FixedUpdate() {
  if (!_isMoving) return;
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  // The mask is 1 << 8 = 256, so objects on other layers, the held tile's included, cannot hide a
  // box.
  const engine::Vector3 p = cam->ScreenToWorldPoint(engine::Input::mousePosition());
  // A ray of no direction: the box under the finger, if any.
  _collidedLetterObject = LetterOf(engine::Physics2D::OverlapPoint(engine::Vector2(p.x, p.y), 1 << TopLayer));
}

void LetterObject::OnMouseDown() {
  if (_type == LetterType::Letter) _isMoving = true;
}

void LetterObject::OnMouseUp() {
  LetterObject* box = _collidedLetterObject.get();
  // The letters must be equal as strings, case included. A box whose text already shows is
  // refused, so a second equal tile cannot count it again.
  if (_type == LetterType::Letter && box && box->_type == LetterType::LetterBox && box->_letter == _letter && !box->TextEnabled()) {
    box->SetTextEnabled(true);
    if (CrosswordGameController* game = CrosswordGameController::Instance.get()) game->LetterFound();
  }
  // Cleared on a miss too, otherwise FixedUpdate would go on probing after the release.
  _isMoving = false;
}

void LetterObject::Touch(engine::Collider2D* other) {
  LetterObject* box = LetterOf(other);
  if (box && box->_type == LetterType::LetterBox) _collidedLetterObject = box;
}

void LetterObject::OnTriggerEnter2D(engine::Collider2D* other) { Touch(other); }
// Forgets the box whichever collider was left; while the tile is held, the next FixedUpdate looks
// it up again.
void LetterObject::OnTriggerExit2D(engine::Collider2D*) { _collidedLetterObject.reset(); }
void LetterObject::OnCollisionEnter2D(const engine::Collision2D& collision) { Touch(collision.collider); }
void LetterObject::OnCollisionExit2D(const engine::Collision2D&) { _collidedLetterObject.reset(); }

}  // namespace games::scene::crossword
