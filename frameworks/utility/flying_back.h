#pragma once
// What the hover lift asks of a dragged piece: whether it is flying back to where its drag
// began. The jigsaw's drag handler answers it.
namespace frameworks::utility {

class IFlyingBack {
 public:
  virtual ~IFlyingBack() = default;
  virtual bool movingBack() const = 0;
};

}  // namespace frameworks::utility
