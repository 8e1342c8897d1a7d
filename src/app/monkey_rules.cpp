// The monkey's standing rules: progress that never falls, coins never below 0, one gameplay
// controller, the time scale's pairing with the panels, references that name live objects.
#include <fmt/format.h>

#include <charconv>
#include <unordered_set>

#include "app/monkey.h"
#include "base/floating_chars.h"
#include "engine/handle.h"
#include "gameplay/game_controller.h"
#include "gameplay/session/timer1.h"

namespace curbside {

namespace {

constexpr std::string_view kUnlock = "UnlockLevel";
constexpr std::string_view kCompleted = "Completedlevel";
constexpr std::string_view kCash = "TotalCash";
constexpr uint64_t kEveryComponentEvery = 10;  // frames

// The unlock key must match exactly, while completed keys match by prefix, so each key that begins
// with "Completedlevel" gets its own entry and its own highest value in progress_.
bool isProgressKey(std::string_view key) { return key == kUnlock || key.starts_with(kCompleted); }

// The visitor casts whichever alternative the variant holds, so stored values of different number
// types compare as doubles with the ones onWrite parses.
double numberOf(const PrefValue& v) {
  return std::visit([](auto x) { return static_cast<double>(x); }, v);
}

// An empty reference counts as closed, and so does a panel that is itself switched on under an
// inactive parent.
bool isOpen(const Ref<GameObject>& panel) {
  GameObject* p = panel.get();
  return p && p->activeInHierarchy();
}

/// Visits every object and component reference of a component and names the first one that
/// resolves to something outside the running scene.
class RefCheck : public Reflector {
 public:
  RefCheck(const std::unordered_set<const GameObject*>& roots, const Component& owner)
      : roots_(roots), owner_(owner) {}
  using Reflector::field;
  bool wantsComponentLists() const override { return true; }
  void field(const char* name, Ref<GameObject>& v) override { check(name, v.get()); }
  void field(const char* name, std::vector<Ref<GameObject>>& v) override {
    for (auto& r : v) check(name, r.get());
  }
  void componentField(const char* name, Component* c) override {
    // The component's own destroyed flag goes along because a component can be gone while the
    // object it sat on still lives.
    if (c) check(name, &c->gameObject(), c->destroyed());
  }
  void componentListField(const char* name, std::vector<Component*> list) override {
    for (Component* c : list)
      if (c) check(name, &c->gameObject(), c->destroyed());
  }
  std::string problem;

 private:
  // Climbs from the target to its topmost parent and looks that up, so the set needs only the
  // scene's roots and not every object. An empty reference passes, and once a problem is recorded
  // later fields are skipped.
  void check(const char* name, const GameObject* target, bool destroyedComponent = false) {
    if (!target || !problem.empty()) return;
    const GameObject* root = target;
    while (root->parent()) root = root->parent();
    if (target->destroyed() || destroyedComponent || !roots_.count(root))
      problem = fmt::format("{} on {}: field {} names {}, which is not in the scene",
                            owner_.className(), owner_.gameObject().path(), name, target->name);
  }
  // Both references are borrowed: the set and the component must outlive the check, which
  // afterFrame keeps as a local for one component.
  const std::unordered_set<const GameObject*>& roots_;
  const Component& owner_;
};

void visitTree(const GameObject& o, const std::function<void(const GameObject&)>& fn) {
  fn(o);
  for (const auto& child : o.children()) visitTree(*child, fn);
}

}  // namespace

MonkeyRules::MonkeyRules(const PrefBackend& store) {
  // Seeding from the store makes the first write count too: with UnlockLevel stored as 5, writing
  // 3 already breaks the rule.
  for (const PrefEntry& e : store.list())
    if (isProgressKey(e.key)) progress_[e.key] = numberOf(e.value);
}

void MonkeyRules::fail(std::string what) {
  // The first failure stays until takeBroken empties the string; those that follow it in the
  // meantime are dropped.
  if (broken_.empty()) broken_ = std::move(what);
}

std::string MonkeyRules::takeBroken() { return std::exchange(broken_, std::string()); }

void MonkeyRules::onWrite(std::string_view text) {
  // Splits at the last '=', so "UnlockLevel=4" gives the key UnlockLevel and the text 4, and a key
  // that itself holds '=' stays whole. Text without one is ignored.
  const size_t eq = text.rfind('=');
  if (eq == std::string_view::npos) return;
  const std::string_view key = text.substr(0, eq), valueText = text.substr(eq + 1);
  double value = 0;
  if (floatingFromChars(valueText.data(), valueText.data() + valueText.size(), value).ec !=
      std::errc())
    return fail(fmt::format("a store write '{}' has no number", text));
  if (key == kCash && value < 0) fail(fmt::format("TotalCash was written {}", valueText));
  if (!isProgressKey(key)) return;
  // try_emplace leaves an existing entry untouched, so it->second is still the old highest value
  // for the comparison below. A key's first write has nothing to fall from.
  auto [it, fresh] = progress_.try_emplace(std::string(key), value);
  if (!fresh && value < it->second)
    fail(fmt::format("{} fell from {} to {}", key, it->second, valueText));
  // Keeps the highest value even after a fall: after writes of 5 and 3, a write of 4 is still
  // measured against 5.
  it->second = std::max(it->second, value);
}

void MonkeyRules::afterFrame(const Engine& engine) {
  const auto controllers = engine.findObjectsOfType<GameController>();
  if (controllers.size() > 1)
    fail(fmt::format("{} gameplay controllers in scene {}", controllers.size(),
                     engine.activeSceneName()));

  if (Timer1* seen = engine.findObjectOfType<Timer1>()) clock_ = seen;
  const float scale = engine.timeScale();
  // NaN differs from both numbers, so it is reported here as well.
  if (scale != 0 && scale != 1) fail(fmt::format("the time scale is {}", scale));
  if (scale == 0) {
    // Without a controller there are no panels to ask, so a standing clock in such a scene always
    // breaks the rule.
    const GameController* gc = controllers.empty() ? nullptr : controllers.front();
    const Timer1* clock = clock_.get();
    // A time-out left unanswered runs on into the level-failed panel with the game still
    // standing: that panel is the out-of-time offer's end.
    const bool open =
        gc && (isOpen(gc->hud.pausePanel) || isOpen(gc->hud.settingPanel) ||
               isOpen(gc->hud.outofTime) || (clock && isOpen(clock->getextraobject)) ||
               (clock && clock->isOutOftime && isOpen(gc->hud.levelFailPanel)));
    if (!open)
      fail(
          fmt::format("the time scale is 0 in scene {} with no pause, settings, out-of-time "
                      "or extra-time panel open",
                      engine.activeSceneName()));
  }

  // The controller's references every frame; every component's now and then, which finds
  // the same faults a few frames later at a fraction of the cost.
  std::unordered_set<const GameObject*> roots;
  // Rebuilt on each call because the scene's roots can change between frames; the raw pointers are
  // used only within this call.
  for (const auto& r : engine.roots()) roots.insert(r.get());
  auto checkRefs = [&](Component& c) {
    RefCheck check(roots, c);
    c.reflect(check);
    if (!check.problem.empty()) fail(check.problem);
  };
  for (GameController* gc : controllers) checkRefs(*gc);
  // The counter goes up first, so calls 1 to 9 return here and call 10 goes on to the full sweep.
  if (++frames_ % kEveryComponentEvery != 0) return;
  for (const auto& r : engine.roots()) {
    visitTree(*r, [&](const GameObject& o) {
      for (const auto& c : o.components())
        if (broken_.empty()) checkRefs(*c);
    });
  }
}

// Leaves progress_ alone, so the highest values carry over a restart and the next game's writes
// are held to them.
void MonkeyRules::afterShutdown(size_t leftInRun) {
  if (leftInRun != 0)
    fail(fmt::format("{} objects and components outlived the game they belonged to", leftInRun));
}

}  // namespace curbside
