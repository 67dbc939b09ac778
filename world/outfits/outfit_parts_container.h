#pragma once
// The atlas parts a character carries and the part each slot falls back to, looked up by slot,
// by item name or by id.
#include <map>
#include <string>
#include <vector>

#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "world/outfits/outfit_part.h"

// Slot-keyed maps in content: keys are the slot names ("Torso") or their numbers.
template <class T>
struct engine::Serializer<std::map<world::outfits::OutfitType, T>> {
  using K = world::outfits::OutfitType;
  static void Read(std::map<K, T>& v, const Json& j, ReadContext& c) {
    if (!j.is_object()) c.Fail("expected an object");
    v.clear();
    for (auto it = j.begin(); it != j.end(); ++it) {
      FieldScope s(c, it.key());
      K k{};
      const std::string& key = it.key();
      const bool number = !key.empty() && key.find_first_not_of("0123456789") == std::string::npos;
      Serializer<K>::Read(k, number ? Json(std::stoi(key)) : Json(key), c);
      Serializer<T>::Read(v[k], it.value(), c);
    }
  }
  static void Write(const std::map<K, T>& v, Json& j, WriteContext& c) {
    j = Json::object();
    for (const auto& [k, e] : v) {
      Json key;
      Serializer<K>::Write(k, key, c);
      Serializer<T>::Write(e, j[key.is_string() ? key.get<std::string>() : std::to_string(key.get<int64_t>())], c);
    }
  }
  static void Copy(const std::map<K, T>& s, std::map<K, T>& d, CloneContext& c) {
    d.clear();
    for (const auto& [k, e] : s) Serializer<T>::Copy(e, d[k], c);
  }
};

namespace world::outfits {

class OutfitPartsContainer : public engine::Behaviour {
  KL_COMPONENT(OutfitPartsContainer, engine::Behaviour)

 public:
  std::vector<engine::Ref<OutfitPart>> outfitParts;
  std::map<OutfitType, engine::Ref<OutfitPart>> defaultSlots;

  // The parts whose first occupied slot is `type`, in list order.
  std::vector<OutfitPart*> GetPartsOfType(OutfitType type) const;
  // The first part of that item name or id; none when the list has none.
  OutfitPart* GetPartByName(const std::string& name) const;
  OutfitPart* GetPartById(int id) const;

  static void Reflect(engine::Reflector<OutfitPartsContainer>& r);
};

}  // namespace world::outfits
