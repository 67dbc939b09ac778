#pragma once
// The records of the furniture save file: one piece of furniture and the list of all pieces.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace world::save::FurnitureSaveAndLoad {

struct FurnitureItem {
  std::string name;  // the piece's object name (same as its key)
  int32_t ID = 0;
  float X = 0, Y = 0, Z = 0;  // local position under the parent
  float Angle = 0;            // local Euler y, degrees
  bool operator==(const FurnitureItem&) const = default;
};

// An insertion-ordered dictionary from object name to record, with its change counter.
struct FurnitureDictionary {
  int32_t version = 0;
  std::vector<std::pair<std::string, FurnitureItem>> entries;
  bool operator==(const FurnitureDictionary&) const = default;
};

struct furnitureListStruct {
  FurnitureDictionary furnitureData;
};

}  // namespace world::save::FurnitureSaveAndLoad
