#pragma once
// A letter of the alphabet crossword: a tile the child drags, or a box of the grid that hides
// its letter until the matching tile is dropped on it.
#include <string>

#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/events/mouse_messages.h"
#include "engine/physics/collision_listener_2d.h"
#include "engine/ui/text_mesh_3d.h"

namespace games::scene::crossword {

class LetterObject : public engine::Behaviour, public engine::IMouseMessages, public engine::ICollisionListener2D {
  KL_COMPONENT(LetterObject, engine::Behaviour)

 public:
  enum class LetterType { Letter = 0, LetterBox = 1 };
  // The physics layer of the boxes, the only one a held tile's probe looks at.
  static constexpr int TopLayer = 8;

  LetterType _type = LetterType::Letter;
  std::string _letter;
  engine::Ref<engine::TextMesh3D> _textObject;
  engine::Ref<LetterObject> _collidedLetterObject;
  bool _isMoving = false;

  const std::string& Letter() const { return _letter; }
  // Also shows the letter and names the object after it.
  void SetLetter(const std::string& letter);
  void Init();
  void SetTextEnabled(bool enabled);
  bool TextEnabled() const;

  void Start() override;
  void FixedUpdate() override;
  void OnMouseDown() override;
  void OnMouseUp() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnTriggerExit2D(engine::Collider2D* other) override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnCollisionExit2D(const engine::Collision2D& collision) override;

  static void Reflect(engine::Reflector<LetterObject>& r);

 private:
  void Touch(engine::Collider2D* other);
};

}  // namespace games::scene::crossword
