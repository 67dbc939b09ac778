// navbake IN.obj OUT.asset.json: bakes the triangles of a Wavefront OBJ (v and f lines; faces of
// a group named "door..." become doorways that obstacles can close) into a NavMeshData asset.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/navigation/nav_bake.h"
#include "engine/navigation/nav_mesh_data.h"

// Returns 0 on success, 2 for a wrong argument count and 1 when reading, a face, baking or writing
// is reported as failed.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: navbake IN.obj OUT.asset.json\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << "navbake: cannot read " << argv[1] << "\n";
    return 1;
  }
  engine::NavBakeInput input;
  // Stays in force for the faces that follow until the next g or o line. Faces before the first
  // group count as plain floor.
  unsigned char area = 0;
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    std::istringstream s(line);
    std::string kind;
    s >> kind;
    if (kind == "v") {
      engine::Vector3 v;
      s >> v.x >> v.y >> v.z;
      input.vertices.push_back(v);
    } else if (kind == "g" || kind == "o") {
      std::string name;
      s >> name;
      // Searching backwards from position 0 can match only at the start, so "door_bank" gives 1
      // and "indoor" gives 0.
      area = name.rfind("door", 0) == 0 ? 1 : 0;
    } else if (kind == "f") {
      // Corners look like "7/2/3", where only the part before the slash is the vertex. OBJ counts
      // from 1, so 7 becomes index 6.
      std::vector<int> idx;
      std::string tok;
      while (s >> tok) idx.push_back(std::stoi(tok.substr(0, tok.find('/'))) - 1);
      if (idx.size() < 3) {
        std::cerr << "navbake: line " << lineNo << ": a face needs three corners\n";
        return 1;
      }
      // Splits a face into a fan around its first corner: a, b, c, d becomes a, b, c and a, c, d.
      // This suits convex faces.
      for (size_t k = 1; k + 1 < idx.size(); ++k) {
        input.triangles.insert(input.triangles.end(), {idx[0], idx[k], idx[k + 1]});
        input.areas.push_back(area);
      }
    }
  }
  const engine::NavBakeResult r = engine::BakeNavMesh(input);
  if (!r.error.empty()) {
    std::cerr << "navbake: " << r.error << "\n";
    return 1;
  }
  // The ordered type keeps $type ahead of data in the output.
  nlohmann::ordered_json j;
  j["$type"] = "NavMeshData";
  j["data"] = engine::NavMeshData::Encode(r.data);
  std::ofstream out(argv[2]);
  out << j.dump() << "\n";
  if (!out) {
    std::cerr << "navbake: cannot write " << argv[2] << "\n";
    return 1;
  }
  std::printf("navbake: %d polygons, %zu bytes\n", r.polygons, r.data.size());
  return 0;
}
