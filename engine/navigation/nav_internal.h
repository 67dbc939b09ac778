#pragma once
// The Detour objects behind NavMesh, shared by this folder's .cpp files only.
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <map>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class NavMeshAgent;

namespace nav {

constexpr unsigned short kOpenFlag = 1;
constexpr unsigned char kDoorArea = 2;  // as baked
constexpr int kMaxAgents = 128;
constexpr float kMaxAgentRadius = 1.0f;

struct World {
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtCrowd* crowd = nullptr;
  dtQueryFilter filter;
  float extents[3] = {2, 4, 2};
  int generation = 0;
  std::vector<Ref<NavMeshAgent>> agents;
  std::map<dtPolyRef, int> closed;  // close counts of blocked doorway polygons
};

World& W();
// Nearest polygon to p within the extents; 0 when none.
dtPolyRef Nearest(const float p[3], float nearest[3]);
void Register(NavMeshAgent* a);
void Unregister(NavMeshAgent* a);

}  // namespace nav
}  // namespace engine
