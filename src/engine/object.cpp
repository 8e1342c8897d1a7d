/*
 * Keeps a tree of scene objects in which the world transform and the hierarchy's active flag both
 * follow from the parent. Writing a local transform part runs moved(), which only marks the
 * subtree stale; the next read of a world value derives it, ancestors first. The active flag is
 * instead pushed down at once by deriveActive().
 */
#include "engine/object.h"

#include <algorithm>

#include "engine/component.h"
#include "engine/engine.h"

namespace curbside {

GameObject::GameObject(Engine& engine, std::string n) : name(std::move(n)), engine_(&engine) {}

GameObject::~GameObject() {
  // Children first, then components, so a component never outlives the object it names.
  children_.clear();
  // Spelled out because implicit destruction runs in reverse order of declaration and would take
  // components_ before children_.
  components_.clear();
}

void GameObject::setActive(bool active) {
  if (active == activeSelf_) return;
  bool was = activeInHierarchy();
  activeSelf_ = active;
  deriveActive();
  // An object still being built changes its flags without telling the engine.
  if (built_) engine_->onActiveChanged(*this, was);
}

void GameObject::deriveActive() {
  bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
  if (now == activeInHierarchy_) return;  // so is every descendant's
  activeInHierarchy_ = now;
  for (auto& c : children_) c->deriveActive();
}

GameObject* GameObject::findChild(std::string_view childName) const {
  for (auto& c : children_)
    if (c->name == childName) return c.get();
  return nullptr;
}

std::string GameObject::path() const { return parent_ ? parent_->path() + "/" + name : name; }

void GameObject::deriveWorld() const {
  if (!parent_) {
    world_ = {localPosition, localRotation, localScale};
  } else {
    const World& up = parent_->world();
    Vec3 scaled = localPosition.get() * up.scale;
    world_ = {up.position + up.rotation * scaled, up.rotation * localRotation.get(),
              up.scale * localScale.get()};
  }
  worldStale_ = false;
}

void GameObject::moved() {
  if (worldStale_) return;  // nobody has read it since it last moved: already told
  worldStale_ = true;
  // A watched object is reported once, then not again until its world transform has been read,
  // since only deriveWorld() clears the stale mark.
  if (moveWatchers_ > 0) engine_->onObjectMoved(*this);
  for (auto& c : children_) c->moved();
}

void GameObject::setPosition(Vec3 world) {
  if (!parent_) {
    localPosition = world;
    return;
  }
  Vec3 rel = glm::inverse(parent_->rotation()) * (world - parent_->position());
  Vec3 s = parent_->lossyScale();
  // Undoes deriveWorld(): under an unrotated parent at x 10 with scale 2, world x 16 gives 6 / 2 =
  // 3. An axis the parent scales to 0 cannot be undone, so its local coordinate becomes 0 instead
  // of infinity or NaN.
  localPosition = {s.x != 0 ? rel.x / s.x : 0, s.y != 0 ? rel.y / s.y : 0,
                   s.z != 0 ? rel.z / s.z : 0};
}

void GameObject::setRotation(Quat world) {
  localRotation =
      parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * world) : glm::normalize(world);
}

void GameObject::rotateAround(Vec3 point, Vec3 axis, float degrees) {
  Quat q = angleAxisDeg(degrees, axis);
  setPosition(point + q * (position() - point));
  setRotation(q * rotation());
}

void GameObject::rotate(Vec3 axis, float degrees, bool local) {
  Quat q = angleAxisDeg(degrees, axis);
  // With q on the right the turn is about the object's own axes, on the left about the world's.
  if (local)
    localRotation = glm::normalize(localRotation.get() * q);
  else
    setRotation(q * rotation());
}

void GameObject::lookAt(Vec3 target) { setRotation(lookRotation(target - position())); }

void GameObject::attach(std::unique_ptr<Component> c) {
  c->object_ = this;
  // Taken before the move, which leaves `c` null.
  Component& ref = *c;
  components_.push_back(std::move(c));
  engine_->onComponentAttached(ref);
}

void GameObject::removeComponent(Component& c) { engine_->requestRemoveComponent(c); }

}  // namespace curbside
