// Contacts after a step: the pairs that began or ended touching, told to both sides.
#include <algorithm>

#include "engine/engine.h"
#include "engine/physics/physics_world.h"

namespace curbside {

using namespace physics;

namespace {
// Solid contacts count within this distance, so a body resting on the ground does not
// flicker in and out of touching. Triggers need a real overlap.
constexpr float kTouchSlop = 0.01f;
}  // namespace

void BulletWorld::collectContacts() {
  now_.clear();
  events_.clear();
  int count = dispatcher_->getNumManifolds();
  for (int i = 0; i < count; ++i) {
    btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    auto* a = static_cast<const Proxy*>(m->getBody0()->getUserPointer());
    auto* b = static_cast<const Proxy*>(m->getBody1()->getUserPointer());
    if (!a || !b || a->id == 0 || b->id == 0) continue;
    // A collider riding on a body never meets that body.
    if ((a->rider && a->rider == b->body) || (b->rider && b->rider == a->body)) continue;
    if (a->rider && a->rider == b->rider) continue;
    bool trigger = a->trigger || b->trigger;
    if (!trigger && !a->dynamic && !b->dynamic) continue;
    float slop = trigger ? 0.0f : kTouchSlop;
    bool touching = false;
    for (int p = 0; p < m->getNumContacts() && !touching; ++p)
      touching = m->getContactPoint(p).getDistance() <= slop;
    if (!touching) continue;
    now_.push_back({std::minmax(a->id, b->id), Pair{a->object, b->object, trigger}});
  }
  // Most steps the same pairs touch as in the step before, found in the same order (Bullet
  // keeps its manifolds in place): then nothing began or ended.
  bool same = lastTouchingKnown_ && now_.size() == lastTouching_.size();
  for (size_t i = 0; same && i < now_.size(); ++i) same = now_[i].first == lastTouching_[i];
  if (same) return;
  lastTouching_.clear();
  for (const auto& entry : now_) lastTouching_.push_back(entry.first);
  lastTouchingKnown_ = true;
  // Sorted by key (ids are handed out in a fixed order), so events come in a fixed order.
  std::sort(now_.begin(), now_.end(),
            [](const auto& x, const auto& y) { return x.first < y.first; });
  now_.erase(std::unique(now_.begin(), now_.end(),
                         [](const auto& x, const auto& y) { return x.first == y.first; }),
             now_.end());
  // Both lists sorted: a walk through one beside the other finds what the other lacks.
  auto missing = [](const PairList& list, const PairList& other, auto&& found) {
    size_t j = 0;
    for (const auto& [key, pair] : list) {
      while (j < other.size() && other[j].first < key) ++j;
      if (j == other.size() || other[j].first != key) found(pair);
    }
  };
  missing(now_, contacts_, [this](const Pair& pair) {
    events_.push_back(
        {pair.trigger ? ContactKind::TriggerEnter : ContactKind::CollisionEnter, pair.a, pair.b});
  });
  missing(contacts_, now_, [this](const Pair& pair) {
    if (pair.trigger) events_.push_back({ContactKind::TriggerExit, pair.a, pair.b});
  });
  contacts_.swap(now_);
}

void BulletWorld::deliver() {
  for (size_t i = 0; i < events_.size(); ++i) {
    Event e = events_[i];
    GameObject* a = e.a.get();
    GameObject* b = e.b.get();
    if (!a || !b || a->destroyed() || b->destroyed()) continue;
    tell(*a, *b, e.kind);
    tell(*b, *a, e.kind);
  }
}

void BulletWorld::tell(GameObject& self, GameObject& other, ContactKind kind) {
  // Handlers may add components or switch objects off: work on handles, kept in a buffer
  // that outlives the step so that telling allocates nothing. A handler that steps the
  // world again tells its own audience after ours and takes it off before we go on.
  const size_t from = audience_.size();
  for (auto& c : self.components()) audience_.emplace_back(c.get());
  const size_t to = audience_.size();
  for (size_t i = from; i < to; ++i) {
    Component* c = audience_[i].get();
    if (!c || !c->isActiveAndEnabled() || other.destroyed()) continue;
    if (c->engine().isLeaving(*c)) continue;  // a handler before it asked for a load
    switch (kind) {
      case ContactKind::TriggerEnter:
        c->onTriggerEnter(other);
        break;
      case ContactKind::TriggerExit:
        c->onTriggerExit(other);
        break;
      case ContactKind::CollisionEnter:
        c->onCollisionEnter(other);
        break;
    }
  }
  audience_.resize(from);
}

}  // namespace curbside
