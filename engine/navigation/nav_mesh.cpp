/*
 * Keeps one loaded Detour mesh for the program, together with the query and crowd built on it, and
 * answers path, position and doorway requests from it. Everything shared sits in the World
 * returned by W(). Load replaces the mesh and Unload clears it; without one, queries report
 * failure and the frame step does nothing. Each frame after the update phase, Step moves the crowd
 * and lets the registered agents follow.
 */
#include "engine/navigation/nav_mesh.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cstring>

#include "engine/core/frame_hooks.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/navigation/nav_internal.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/time/time.h"

namespace engine {
namespace nav {

namespace {
// Bounds both the polygons of a path and its corners, whose buffers lie on the stack.
constexpr int kMaxPathPolys = 512;

// Agents bind before the crowd moves, so one enabled this frame takes part at once, and they read
// the result afterwards. Handles to destroyed agents are dropped first, as the binding loop uses
// them without a test.
void Step() {
  World& w = W();
  if (!w.crowd) return;
  const float dt = static_cast<float>(Time::deltaTime());
  w.agents.erase(std::remove_if(w.agents.begin(), w.agents.end(), [](const Ref<NavMeshAgent>& a) { return !a; }),
                 w.agents.end());
  for (const auto& a : w.agents)
    if (a->isActiveAndEnabled()) a->BindToCrowd();
  // At zero time the crowd stands still, but the agents still get their call.
  if (dt > 0) w.crowd->update(dt, nullptr);
  for (const auto& a : w.agents)
    if (a && a->isActiveAndEnabled()) a->AfterCrowdStep(dt);
}

// Registers the frame step and the reset hook during static initialisation. Unload leaves the
// agent list alone, so the reset clears it separately.
const bool kHooked = [] {
  FrameHooks::Add(FramePhase::PostUpdate, [] { Step(); });
  Runtime::AddResetHook([] {
    NavMesh::Unload();
    W().agents.clear();
  });
  return true;
}();
}  // namespace

// Created on first use, so it is ready even for code that runs during static initialisation.
World& W() {
  static World* w = new World;  // never destroyed: it holds handles
  return *w;
}

// `nearest` has a meaning only when the result is not 0. The filter passes open polygons only, so
// a point in a closed doorway is matched to open ground nearby, if there is some.
dtPolyRef Nearest(const float p[3], float nearest[3]) {
  World& w = W();
  if (!w.query) return 0;
  dtPolyRef ref = 0;
  if (dtStatusFailed(w.query->findNearestPoly(p, w.extents, &w.filter, &ref, nearest))) return 0;
  return ref;
}

// Registering twice changes nothing; a second entry would step the agent twice a frame.
void Register(NavMeshAgent* a) {
  World& w = W();
  for (const auto& r : w.agents)
    if (r.get() == a) return;
  w.agents.emplace_back(a);
}

// Clears out dead handles along the way.
void Unregister(NavMeshAgent* a) {
  World& w = W();
  w.agents.erase(std::remove_if(w.agents.begin(), w.agents.end(),
                                [a](const Ref<NavMeshAgent>& r) { return !r || r.get() == a; }),
                 w.agents.end());
}

}  // namespace nav

using nav::W;

// The old mesh goes first, so a failed load leaves none at all.
bool NavMesh::Load(const std::vector<unsigned char>& bytes, const std::string& name) {
  Unload();
  nav::World& w = W();
  if (bytes.empty()) {
    Log::Errorf("Navigation: {} holds no data", name);
    return false;
  }
  // Detour works directly in this memory and frees it with its own allocator, so it needs its own
  // copy of the bytes.
  unsigned char* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(bytes.size()), DT_ALLOC_PERM));
  std::memcpy(data, bytes.data(), bytes.size());
  dtNavMesh* mesh = dtAllocNavMesh();
  // Detour checks the tile's magic and version before it takes the data.
  if (!mesh || dtStatusFailed(mesh->init(data, static_cast<int>(bytes.size()), DT_TILE_FREE_DATA))) {
    if (mesh) dtFreeNavMesh(mesh);
    dtFree(data);
    Log::Errorf("Navigation: {} is not a nav mesh", name);
    return false;
  }
  w.mesh = mesh;
  w.query = dtAllocNavMeshQuery();
  w.crowd = dtAllocCrowd();
  if (!w.query || dtStatusFailed(w.query->init(mesh, 2048)) || !w.crowd ||
      !w.crowd->init(nav::kMaxAgents, nav::kMaxAgentRadius, mesh)) {
    Log::Errorf("Navigation: {} could not be prepared for queries", name);
    Unload();
    return false;
  }
  // A default filter accepts any flag and would let paths through closed doorways, so the query
  // filter and the crowd's are both limited to open polygons.
  w.filter = dtQueryFilter();
  w.filter.setIncludeFlags(nav::kOpenFlag);
  w.crowd->getEditableFilter(0)->setIncludeFlags(nav::kOpenFlag);
  ++w.generation;
  return true;
}

// The crowd and the query point into the mesh, so they are freed before it. The close counts go
// too, because their polygon refs belong to that mesh.
void NavMesh::Unload() {
  nav::World& w = W();
  const bool had = w.mesh != nullptr;
  if (w.crowd) dtFreeCrowd(w.crowd);
  if (w.query) dtFreeNavMeshQuery(w.query);
  if (w.mesh) dtFreeNavMesh(w.mesh);
  w.crowd = nullptr;
  w.query = nullptr;
  w.mesh = nullptr;
  w.closed.clear();
  // Moves on only if there was a mesh. A reload therefore counts twice, once here and once in
  // Load, and a remembered number no longer matches.
  if (had) ++w.generation;
}

bool NavMesh::loaded() { return W().mesh != nullptr; }
int NavMesh::generation() { return W().generation; }

Vector3 NavMesh::queryExtents() { return {W().extents[0], W().extents[1], W().extents[2]}; }
// These are half sizes: the default of 2, 4, 2 searches a box 4 wide, 8 high and 4 deep. The lower
// limit keeps the box from becoming empty or inverted.
void NavMesh::setQueryExtents(Vector3 h) {
  for (int i = 0; i < 3; ++i) W().extents[i] = std::max(h[i], 0.01f);
}

// Both ends are first moved to the nearest open polygon, so the corners start and finish on the
// mesh. Returns true for a partial path too; the status tells them apart.
bool NavMesh::CalculatePath(Vector3 from, Vector3 to, NavMeshPath& path) {
  path.ClearCorners();
  nav::World& w = W();
  if (!w.query) return false;
  float a[3] = {from.x, from.y, from.z}, b[3] = {to.x, to.y, to.z}, na[3], nb[3];
  const dtPolyRef ra = nav::Nearest(a, na), rb = nav::Nearest(b, nb);
  if (!ra || !rb) return false;
  dtPolyRef polys[nav::kMaxPathPolys];
  int count = 0;
  const dtStatus st = w.query->findPath(ra, rb, na, nb, &w.filter, polys, &count, nav::kMaxPathPolys);
  if (dtStatusFailed(st) || count == 0) return false;
  // When the goal cannot be reached, findPath leads to the closest polygon it found, so the last
  // one differs from the goal's.
  const bool partial = polys[count - 1] != rb || dtStatusDetail(st, DT_PARTIAL_RESULT);
  float end[3];
  dtVcopy(end, nb);
  // The goal lies outside a partial path, so the end becomes the point of the last polygon nearest
  // to it.
  if (partial) w.query->closestPointOnPoly(polys[count - 1], nb, end, nullptr);
  float straight[nav::kMaxPathPolys * 3];
  int ns = 0;
  w.query->findStraightPath(na, end, polys, count, straight, nullptr, nullptr, &ns, nav::kMaxPathPolys);
  for (int i = 0; i < ns; ++i) path.corners.emplace_back(straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]);
  path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
  return true;
}

// The search box comes from the query extents, so a large maxDistance does not widen it; it only
// rejects a found point that is too far away in a straight line.
bool NavMesh::SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance) {
  hit = {};
  float p[3] = {source.x, source.y, source.z}, n[3];
  if (!nav::Nearest(p, n)) return false;
  const Vector3 q(n[0], n[1], n[2]);
  const float d = glm::length(q - source);
  if (d > maxDistance) return false;
  hit = {q, d, true};
  return true;
}

// Counts closings per doorway polygon, so overlapping obstacles work together: two closings make
// 2, the first opening leaves 1 and the door shut, the second makes 0 and opens it. Returns how
// many doorway polygons were counted, even where none changed its state.
int NavMesh::Block(Vector3 center, Vector3 halfExtents, bool closed) {
  nav::World& w = W();
  if (!w.query) return 0;
  const float c[3] = {center.x, center.y, center.z}, h[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
  dtPolyRef polys[64];
  int count = 0;
  dtQueryFilter all;  // closed doors too
  // Detour's filter passes no polygon whose flags are all off, so closed ones keep a spare bit.
  constexpr unsigned short kClosedFlag = 0x8000;
  all.setIncludeFlags(nav::kOpenFlag | kClosedFlag);
  // Ground polygons are returned as well and share the limit of 64; the area test below skips
  // them.
  if (dtStatusFailed(w.query->queryPolygons(c, h, &all, polys, &count, 64))) return 0;
  int changed = 0;
  for (int i = 0; i < count; ++i) {
    unsigned char area = 0;
    if (dtStatusFailed(w.mesh->getPolyArea(polys[i], &area)) || area != nav::kDoorArea) continue;
    int& n = w.closed[polys[i]];
    // Held at zero, so opening a door that was never closed does not cancel a later closing.
    n = std::max(0, n + (closed ? 1 : -1));
    w.mesh->setPolyFlags(polys[i], n > 0 ? kClosedFlag : nav::kOpenFlag);
    // Dropping zero entries keeps only closed doorways in the map. It comes last because `n`
    // refers into the entry.
    if (n == 0) w.closed.erase(polys[i]);
    ++changed;
  }
  return changed;
}

}  // namespace engine
