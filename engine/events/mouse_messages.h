#pragma once
// Pointer messages for scene objects with a 2D or 3D collider: every enabled component of the
// hit object that implements this hears them. Override the ones needed.
namespace engine {

class IMouseMessages {
 public:
  virtual ~IMouseMessages() = default;
  virtual void OnMouseEnter() {}
  virtual void OnMouseOver() {}   // each frame while the pointer is over the object
  virtual void OnMouseExit() {}
  virtual void OnMouseDown() {}
  virtual void OnMouseDrag() {}   // each frame after the press while the button is held
  virtual void OnMouseUp() {}     // on release, wherever the pointer is
  virtual void OnMouseUpAsButton() {}  // on release over the pressed object
};

}  // namespace engine
