/*
 * Plays out a share by keeping every bridged object in a map keyed by id. The expected path is
 * findClass, newObject, call to fill in the intent, callStatic to wrap it in a chooser, then
 * startActivity on the current activity, which records the texts and emits the notice. Classes and
 * the activity are made once and reused, while intents and choosers are dropped after their share.
 * An unknown id or method yields an empty reference instead of an error.
 */
#include "services/share_bridge.h"

#include "engine/engine.h"

namespace curbside {

namespace {
// Null when the argument is absent or is not a text, so callers test it before dereferencing.
const std::string* text(const std::vector<BridgeArg>& args, size_t i) {
  return i < args.size() ? std::get_if<std::string>(&args[i]) : nullptr;
}
BridgeRef ref(const std::vector<BridgeArg>& args, size_t i) {
  auto* r = i < args.size() ? std::get_if<BridgeRef>(&args[i]) : nullptr;
  return r ? *r : BridgeRef{};
}
}  // namespace

BridgeRef DesktopShareBridge::add(Object o) {
  // Ids start at 1 and are not reused, so 0 stays free to mean none and a stale reference finds
  // nothing.
  int id = nextId_++;
  objects_.emplace(id, std::move(o));
  return BridgeRef{id};
}

DesktopShareBridge::Object* DesktopShareBridge::get(BridgeRef r) {
  auto it = objects_.find(r.id);
  return it == objects_.end() ? nullptr : &it->second;
}

BridgeRef DesktopShareBridge::findClass(const std::string& className) {
  for (auto& [id, o] : objects_)
    if (o.isClass && o.className == className) return BridgeRef{id};
  Object o;
  o.className = className;
  o.isClass = true;
  return add(std::move(o));
}

BridgeRef DesktopShareBridge::newObject(BridgeRef cls) {
  Object* c = get(cls);
  if (!c) return {};
  Object o;
  o.className = c->className;
  return add(std::move(o));
}

// With a class named "x.Intent", the constant EXTRA_TEXT becomes "x.Intent.EXTRA_TEXT";
// startActivity rebuilds the same key to find the extra, so the two must agree.
std::string DesktopShareBridge::classConstant(BridgeRef cls, const std::string& name) {
  // A desktop has no such classes; a qualified name is a value no two constants share.
  Object* c = get(cls);
  return c ? c->className + "." + name : name;
}

BridgeRef DesktopShareBridge::call(BridgeRef target, const std::string& method,
                                   const std::vector<BridgeArg>& args) {
  Object* o = get(target);
  if (!o) return {};
  if (method == "setAction" && text(args, 0)) {
    o->action = *text(args, 0);
    return target;
  }
  if (method == "setType" && text(args, 0)) {
    o->type = *text(args, 0);
    return target;
  }
  if (method == "putExtra" && text(args, 0) && text(args, 1)) {
    o->extras[*text(args, 0)] = *text(args, 1);
    return target;
  }
  if (method == "startActivity" && o->isActivity) {
    // Two hops: the argument is the chooser, and the chooser holds the intent's id. If either is
    // gone, nothing is shared.
    Object* chooser = get(ref(args, 0));
    Object* intent = chooser ? get(chooser->wrapped) : nullptr;
    if (!intent) return {};
    auto extra = [&](const char* constant) {
      auto it = intent->extras.find(intent->className + "." + constant);
      return it == intent->extras.end() ? std::string() : it->second;
    };
    lastShare_ = SharedText{chooser->title, extra("EXTRA_SUBJECT"), extra("EXTRA_TEXT")};
    // The sheet has what it needs; drop the intent and chooser so shares don't pile up.
    objects_.erase(chooser->wrapped.id);
    // The chooser goes second because the erase before it reads the intent's id through it;
    // erasing one map entry leaves pointers to the others valid.
    objects_.erase(ref(args, 0).id);
    Engine* e = engine_ ? engine_ : Engine::currentOrNull();
    if (e)
      e->emit("share", lastShare_->title + " | " + lastShare_->subject + " | " + lastShare_->body);
    return {};
  }
  return {};
}

BridgeRef DesktopShareBridge::callStatic(BridgeRef cls, const std::string& method,
                                         const std::vector<BridgeArg>& args) {
  Object* c = get(cls);
  // The intent must exist already, as the chooser stores just its id.
  if (!c || method != "createChooser" || !get(ref(args, 0))) return {};
  Object chooser;
  chooser.className = c->className;
  chooser.wrapped = ref(args, 0);
  if (const std::string* title = text(args, 1)) chooser.title = *title;
  return add(std::move(chooser));
}

BridgeRef DesktopShareBridge::currentActivity() {
  for (auto& [id, o] : objects_)
    if (o.isActivity) return BridgeRef{id};
  Object a;
  a.className = "activity";
  a.isActivity = true;
  return add(std::move(a));
}

}  // namespace curbside
