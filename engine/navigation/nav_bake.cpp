/*
 * Runs the Recast pipeline on a triangle soup and packs the result into one block of Detour tile
 * data. Triangles become spans in a height field, then walkable regions, outlines, polygons and a
 * detail mesh, each stage reading the one before it. The first stage that fails sets the error and
 * returns with the data still empty. The intermediate objects are held by owning pointers, so
 * those early returns free them.
 */
#include "engine/navigation/nav_bake.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <memory>

namespace engine {
namespace {

// Lets unique_ptr release Recast objects through Recast's own free functions, which match its
// allocators; plain delete would not.
template <class T, void (*Free)(T*)>
struct Deleter {
  void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, Deleter<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield = std::unique_ptr<rcCompactHeightfield, Deleter<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, Deleter<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, Deleter<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail = std::unique_ptr<rcPolyMeshDetail, Deleter<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// Where faces overlap Recast keeps the larger area id, so a doorway laid over the ground stays
// a doorway.
constexpr unsigned char kGroundArea = 1;
// Must equal kDoorArea in nav_internal.h: NavMesh::Block finds doorway polygons by this area id in
// the baked data.
constexpr unsigned char kDoorArea = 2;

}  // namespace

// Sizes in the settings are in world units; many of Recast's are counted in cells and are
// converted below.
NavBakeResult BakeNavMesh(const NavBakeInput& in, const NavBakeSettings& s) {
  NavBakeResult out;
  const int nv = static_cast<int>(in.vertices.size());
  // One or two left-over indices at the end form no triangle and are ignored, though the check
  // below still covers them.
  const int nt = static_cast<int>(in.triangles.size() / 3);
  if (nv == 0 || nt == 0) {
    out.error = "no triangles to bake";
    return out;
  }
  // Checked up front because the slope test and the rasteriser use the indices directly.
  for (int t : in.triangles)
    if (t < 0 || t >= nv) {
      out.error = "a triangle names a vertex that does not exist";
      return out;
    }
  std::vector<float> verts(static_cast<size_t>(nv) * 3);
  for (int i = 0; i < nv; ++i)
    for (int k = 0; k < 3; ++k) verts[size_t(i) * 3 + size_t(k)] = in.vertices[size_t(i)][k];

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Height and radius round up and climb rounds down, so the agent is never taken for smaller or
  // nimbler than asked. The default settings give 10 cells of height, 2 of climb and 2 of radius,
  // as 0.5 / 0.3 = 1.67 goes up to 2.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12 / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  // Areas are counted in cells: regions under 64 cells are dropped when they stand alone, and
  // those under 400 are merged into a neighbour where possible.
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = cfg.cs * 6;
  cfg.detailSampleMaxError = cfg.ch;
  rcCalcBounds(verts.data(), nv, cfg.bmin, cfg.bmax);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  rcContext ctx(false);
  Heightfield hf(rcAllocHeightfield());
  if (!hf || !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    out.error = "the height field could not be made";
    return out;
  }
  // Faces are classified by their slope whichever way they are wound.
  const float minUp = std::cos(cfg.walkableSlopeAngle * kDeg2Rad);
  // Faces start as not walkable, and those that stay so are still rasterised, which is how walls
  // block.
  std::vector<unsigned char> areas(static_cast<size_t>(nt), RC_NULL_AREA);
  for (int t = 0; t < nt; ++t) {
    const Vector3& a = in.vertices[size_t(in.triangles[size_t(t) * 3])];
    const Vector3& b = in.vertices[size_t(in.triangles[size_t(t) * 3 + 1])];
    const Vector3& c = in.vertices[size_t(in.triangles[size_t(t) * 3 + 2])];
    Vector3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    // n.y / len is 1 for a level face and 0 for a wall; at 45 degrees the limit is about 0.707.
    // The length test comes first, so a triangle without area is not divided by zero.
    if (len <= 0 || std::fabs(n.y / len) < minUp) continue;
    const bool door = size_t(t) < in.areas.size() && in.areas[size_t(t)] == 1;
    areas[size_t(t)] = door ? kDoorArea : kGroundArea;
  }
  if (!rcRasterizeTriangles(&ctx, verts.data(), nv, in.triangles.data(), areas.data(), nt, *hf, cfg.walkableClimb)) {
    out.error = "the triangles could not be rasterised";
    return out;
  }
  // The order matters: the first filter can turn low obstacles, such as kerbs, walkable again, so
  // the ones that remove ledges and places with too little headroom come after it.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);

  CompactHeightfield chf(rcAllocCompactHeightfield());
  // Eroding by the agent's radius comes before the regions, so that the agent's centre can use the
  // whole mesh. The distance field must exist before rcBuildRegions, which grows its regions from
  // it.
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf) ||
      !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
      !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
    out.error = "the walkable regions could not be built";
    return out;
  }
  ContourSet cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) {
    out.error = "the region outlines could not be built";
    return out;
  }
  PolyMesh pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) {
    out.error = "the polygons could not be built";
    return out;
  }
  PolyMeshDetail dmesh(rcAllocPolyMeshDetail());
  if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
    out.error = "the detail mesh could not be built";
    return out;
  }
  if (pmesh->npolys == 0) {
    out.error = "nothing is walkable";
    return out;
  }
  // Detour's filter passes no polygon without flags. The value matches kOpenFlag, which the
  // filters in nav_mesh.cpp ask for.
  for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = 1;  // every polygon walkable

  // Only points into the two meshes, which therefore have to live until dtCreateNavMeshData has
  // copied them. Polygon vertices are in cells, so the origin and cell sizes go along, while the
  // agent's measures are in world units here.
  dtNavMeshCreateParams p{};
  p.verts = pmesh->verts;
  p.vertCount = pmesh->nverts;
  p.polys = pmesh->polys;
  p.polyAreas = pmesh->areas;
  p.polyFlags = pmesh->flags;
  p.polyCount = pmesh->npolys;
  p.nvp = pmesh->nvp;
  p.detailMeshes = dmesh->meshes;
  p.detailVerts = dmesh->verts;
  p.detailVertsCount = dmesh->nverts;
  p.detailTris = dmesh->tris;
  p.detailTriCount = dmesh->ntris;
  p.walkableHeight = s.agentHeight;
  p.walkableRadius = s.agentRadius;
  p.walkableClimb = s.agentMaxClimb;
  rcVcopy(p.bmin, pmesh->bmin);
  rcVcopy(p.bmax, pmesh->bmax);
  p.cs = cfg.cs;
  p.ch = cfg.ch;
  p.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&p, &data, &size)) {
    out.error = "the nav mesh data could not be made";
    return out;
  }
  // The block comes from Detour's allocator, so it is copied out and given back with dtFree.
  out.data.assign(data, data + size);
  dtFree(data);
  out.polygons = pmesh->npolys;
  return out;
}

}  // namespace engine
