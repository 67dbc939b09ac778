#pragma once
// An authoring-time check of a record's lists: keeps its position lists as long as its picture
// list and raises an error when a picture is missing.
#include <stdexcept>
#include <string>
#include <vector>

#include "frameworks/utility/position_2d.h"

namespace games::scene::number_lesson {

class IValidatable {
 public:
  virtual ~IValidatable() = default;
  virtual void OnValidate() = 0;
};

// Fills `positions` up with origins to `count`, or cuts it to `count`.
inline void FitPositions(std::vector<frameworks::utility::Position2D>& positions, size_t count) {
  positions.resize(count);
}

// The error an incomplete picture list raises.
inline void FailMissing(bool missing, const std::string& listName, const std::string& typeName) {
  if (missing) throw std::runtime_error("Not all " + listName + " of " + typeName + " are set.");
}

}  // namespace games::scene::number_lesson
