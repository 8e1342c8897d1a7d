#include "render/instance_batches.h"

#include <algorithm>

namespace curbside::render {

void InstanceBatches::clear() {
  for (int mesh : used_)
    for (auto& list : meshes_[size_t(mesh)].use) list.clear();
  used_.clear();
  clear_.clear();
  instances_.clear();
  opaque_.clear();
  casters_.clear();
  seeThrough_.clear();
}

void InstanceBatches::addOpaque(int mesh, Use use, const ShapeInstance& instance) {
  if (size_t(mesh) >= meshes_.size()) meshes_.resize(size_t(mesh) + 1);
  PerMesh& m = meshes_[size_t(mesh)];
  if (m.use[0].empty() && m.use[1].empty() && m.use[2].empty()) used_.push_back(mesh);
  m.use[int(use)].push_back(instance);
}

void InstanceBatches::addSeeThrough(int mesh, const ShapeInstance& instance, float distance) {
  clear_.push_back({mesh, distance, int(clear_.size()), instance});
}

void InstanceBatches::finish() {
  // Meshes in index order, so that the draw order does not hang on the scene's.
  std::sort(used_.begin(), used_.end());
  for (int mesh : used_) {
    const PerMesh& m = meshes_[size_t(mesh)];
    const int first = int(instances_.size());
    for (const auto& list : m.use) instances_.insert(instances_.end(), list.begin(), list.end());
    const int seen = int(m.use[0].size() + m.use[1].size());
    const int casting = int(m.use[1].size() + m.use[2].size());
    if (seen > 0) opaque_.push_back({mesh, first, seen});
    if (casting > 0) casters_.push_back({mesh, first + int(m.use[0].size()), casting});
  }
  // Over what is behind them; neighbours of one mesh share a draw.
  std::sort(clear_.begin(), clear_.end(), [](const Clear& a, const Clear& b) {
    return a.distance != b.distance ? a.distance > b.distance : a.order < b.order;
  });
  for (const Clear& c : clear_) {
    if (seeThrough_.empty() || seeThrough_.back().mesh != c.mesh)
      seeThrough_.push_back({c.mesh, int(instances_.size()), 0});
    ++seeThrough_.back().count;
    instances_.push_back(c.instance);
  }
}

}  // namespace curbside::render
