#pragma once
// A baked nav mesh as a data asset: the Detour tile bytes, base64 in the content file
// (tools/navbake writes it from the town's geometry).
#include <string>
#include <vector>

#include "engine/content/assets.h"

namespace engine {

class NavMeshData : public Asset {
  KL_ASSET(NavMeshData, Asset)

 public:
  std::string data;  // base64
  // The decoded bytes; empty (logged) when `data` is not base64.
  std::vector<unsigned char> Bytes() const;
  static std::string Encode(const std::vector<unsigned char>& bytes);
  static void Reflect(Reflector<NavMeshData>& r) { r.Field("data", &NavMeshData::data); }
};

}  // namespace engine
