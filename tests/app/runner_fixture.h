// A small game for runner tests: a menu scene with widgets and a probe component, a level
// scene, and a long-lived keeper object.
#pragma once

#include <sstream>
#include <string>

#include "app/runner.h"
#include "engine/engine.h"
#include "engine/ui/widgets.h"

namespace curbside::testing {

/// Fields and operations of every kind the runner reads or calls.
class Board : public Component {
  CURBSIDE_COMPONENT(Board)
 public:
  // Tests rely on these starting values: `Scale 2.0` must turn 1.5 into 3.0, and `scores[1]` must
  // read 20. Changing one means changing the scripts that expect it.
  int count = 0;
  float speed = 1.5f;
  bool on = false;
  std::string label = "idle";
  std::vector<int> scores{10, 20};
  // These references stay unset until `buildMenu` ties them to the scene's objects; a Board added
  // elsewhere has none.
  Ref<GameObject> panel;
  Ref<Text> title;
  std::vector<Ref<GameObject>> items;
  float lastMouseX = 0, dragged = 0;
  bool dragEnded = false;
  enum class Light { Off, On, Blinking } light = Light::Off;  // reflected through a copy

  void Add(int n) { count += n; }
  void Say(std::string s) { label = s; }
  void Scale(float f) { speed *= f; }
  void Toggle() { on = !on; }
  void Tick() { logInfo("tick"); }
  // One tick, a second after the board wakes. At 60 frames a second it is traced at 1.000, and the
  // tests of time stamps and of `until` count on that.
  void awake() override { invoke("Tick", 1.0f); }
  void update() override {
    // Zero is skipped so that the last real movement stays readable; otherwise the next frame
    // without movement would overwrite it before a script could compare it.
    if (engine().input().mouseX != 0) lastMouseX = engine().input().mouseX;
  }
  void onDrag(const PointerEvent& e) override { dragged += e.delta.x; }
  void onEndDrag(const PointerEvent&) override { dragEnded = true; }
  // The strings given here are the names scripts use, so renaming one breaks scripts even if the
  // member keeps its name. Fields are passed as variables, which lets the same call serve reading
  // and writing.
  void reflect(Reflector& r) override {
    r.field("count", count);
    r.field("speed", speed);
    r.field("on", on);
    r.field("label", label);
    r.field("scores", scores);
    r.field("panel", panel);
    r.field("title", title);
    r.field("items", items);
    r.field("lastMouseX", lastMouseX);
    r.field("dragged", dragged);
    r.field("dragEnded", dragEnded);
    // The enum travels as an int: it is copied out, offered to the reflector and copied back.
    // Setting `light` to 2 therefore ends as `Blinking`; without the copy back the write would be
    // lost, and after a mere read it stores the same value again.
    int shown = static_cast<int>(light);
    r.field("light", shown);
    light = static_cast<Light>(shown);
    r.op("Add", this, &Board::Add);
    r.op("Say", this, &Board::Say);
    r.op("Scale", this, &Board::Scale);
    r.op("Toggle", this, &Board::Toggle);
    r.op("Tick", this, &Board::Tick);
  }
};

class Keeper : public Component {
  CURBSIDE_COMPONENT(Keeper)
 public:
  // The line appears once for each keeper that wakes, so tests count it to see how often the
  // long-lived objects were built.
  void awake() override { logInfo("keeper awake"); }
};

// Returns the button so that the caller can go on to switch it off or hide its object in the same
// statement.
inline Button& addButton(Engine& e, GameObject& parent, const char* name,
                         std::function<void()> onClick) {
  auto& b = e.createObject(name, &parent).add<Button>();
  b.onClick.push_back(std::move(onClick));
  return b;
}

inline void buildMenu(Engine& e) {
  GameObject& canvas = e.createObject("Canvas");
  addButton(e, canvas, "Play", [&e] { e.loadScene("Level"); });
  // This button and the hidden one log a line ending in "clicked", so a single search of the trace
  // shows whether a click that should be ignored got through.
  addButton(e, canvas, "Locked", [] { logInfo("locked clicked"); }).interactable = false;
  addButton(e, canvas, "Hidden", [] { logInfo("hidden clicked"); }).gameObject().setActive(false);
  auto& volume = e.createObject("Volume", &canvas).add<Slider>();
  volume.onValueChanged.push_back([](float v) { prefs().SetFloat("Volume", v); });
  GameObject& panel = e.createObject("Panel", &canvas);
  panel.setActive(false);
  auto& title = e.createObject("Title", &canvas).add<Text>();
  title.text = "Hello";
  GameObject& label = e.createObject("Label", &e.createObject("Badge", &canvas));
  label.add<Text>().text = "badge";
  // Built last, because its references point at the panel and the title made above.
  auto& board = e.createObject("Board").add<Board>();
  board.panel = panel;
  board.title = title;
  // Element 0 is the inactive panel and element 1 the active title, so an index that picks the
  // wrong element gives the wrong state.
  board.items = {Ref<GameObject>(&panel), Ref<GameObject>(&title.gameObject())};
}

inline void buildLevel(Engine& e) { e.createObject("Road").add<Text>().text = "Level"; }

inline GameOptions fixtureOptions() {
  GameOptions o;
  // The order matters: a plain `launch` starts at the first scene, Menu.
  o.scenes = {{"Menu", buildMenu}, {"Level", buildLevel}};
  o.persistentObjects = [](Engine& e) {
    GameObject& keeper = e.createObject("Keeper");
    keeper.add<Keeper>();
    e.keepAcrossLoads(keeper);
  };
  return o;
}

/// Result of one in-process run.
struct RunResult {
  int status = 0;
  std::string trace;
};

/// Runs a script on the fixture game; script errors propagate as ScriptError.
inline RunResult runFixture(const std::string& script, GameOptions options = fixtureOptions()) {
  // Declared before the runner, so it is destroyed after it and the runner's output always has a
  // live stream.
  std::ostringstream out;
  Runner runner(std::move(options), out);
  RunResult r;
  // When this throws, the trace written so far is lost with `out`; a test that needs the runner or
  // its output after a script error has to build its own `Runner`.
  r.status = runner.run(parseScript(script));
  r.trace = out.str();
  return r;
}

}  // namespace curbside::testing
