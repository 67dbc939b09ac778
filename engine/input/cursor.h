#pragma once
// The system pointer's visibility; a windowed host shows or hides its cursor to match.
namespace engine {

class Cursor {
 public:
  static bool visible();
  static void setVisible(bool on);
};

}  // namespace engine
