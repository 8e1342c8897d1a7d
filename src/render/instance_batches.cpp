/*
 * Opaque instances are gathered in one bucket per mesh and surface group, see-through ones in a
 * flat list with their distances. finish() then copies both into a single instance array, opaque
 * first, and records batches that point into it by first index and count. A frame runs clear(),
 * the adds, then finish() once, since finish() appends to what is already there.
 */
#include "render/instance_batches.h"

#include <algorithm>

#include "render/surface_kinds.h"

namespace curbside::render {

namespace {
int groupOf(const ShapeInstance& instance) { return surfaceGroup(int(instance.normal0.w)); }
}  // namespace

void InstanceBatches::clear() {
  // Walks only the buckets filled last frame, so it has to run before used_ is emptied.
  for (int key : used_)
    for (auto& list : meshes_[size_t(key)].use) list.clear();
  used_.clear();
  clear_.clear();
  instances_.clear();
  opaque_.clear();
  casters_.clear();
  seeThrough_.clear();
}

void InstanceBatches::addOpaque(int mesh, Use use, const ShapeInstance& instance) {
  // With 4 groups, say, mesh 3 and group 2 would give key 14, which finish() splits again by 14 /
  // 4 and 14 % 4.
  const int key = mesh * kSurfaceGroups + groupOf(instance);
  if (size_t(key) >= meshes_.size()) meshes_.resize(size_t(key) + 1);
  PerMesh& m = meshes_[size_t(key)];
  // Tested before the push, so a key enters used_ once; a second entry would draw the bucket
  // twice.
  if (m.use[0].empty() && m.use[1].empty() && m.use[2].empty()) used_.push_back(key);
  m.use[int(use)].push_back(instance);
}

void InstanceBatches::addSeeThrough(int mesh, const ShapeInstance& instance, float distance) {
  clear_.push_back({mesh, groupOf(instance), distance, int(clear_.size()), instance});
}

void InstanceBatches::finish(DrawRank rank) {
  // Meshes in index order within a rank, so that the draw order does not hang on the scene's.
  const auto rankOf = [rank](int key) {
    return rank ? rank(key / kSurfaceGroups, key % kSurfaceGroups) : 0;
  };
  std::sort(used_.begin(), used_.end(), [&](int a, int b) {
    const int ra = rankOf(a), rb = rankOf(b);
    return ra != rb ? ra < rb : a < b;
  });
  for (int key : used_) {
    const PerMesh& m = meshes_[size_t(key)];
    const int mesh = key / kSurfaceGroups, group = key % kSurfaceGroups;
    const int first = int(instances_.size());
    for (const auto& list : m.use) instances_.insert(instances_.end(), list.begin(), list.end());
    const int seen = int(m.use[0].size() + m.use[1].size());
    const int casting = int(m.use[1].size() + m.use[2].size());
    if (seen > 0) opaque_.push_back({mesh, first, seen, group});
    // With lists of 5, 2 and 3 from first = 10, the camera draws 10 to 16 and the shadow pass 15
    // to 19: the middle list serves both.
    if (casting > 0) casters_.push_back({mesh, first + int(m.use[0].size()), casting, group});
  }
  // Over what is behind them; neighbours of one mesh and group share a draw.
  std::sort(clear_.begin(), clear_.end(), [](const Clear& a, const Clear& b) {
    return a.distance != b.distance ? a.distance > b.distance : a.order < b.order;
  });
  for (const Clear& c : clear_) {
    if (seeThrough_.empty() || seeThrough_.back().mesh != c.mesh ||
        seeThrough_.back().group != c.group)
      seeThrough_.push_back({c.mesh, int(instances_.size()), 0, c.group});
    ++seeThrough_.back().count;
    instances_.push_back(c.instance);
  }
}

}  // namespace curbside::render
