// Small builders for the menus' widgets, laid out on a 1280×720 reference screen.
#pragma once

#include <functional>
#include <string>

#include "engine/engine.h"
#include "engine/ui/widgets.h"

namespace curbside::menu {

/// A rectangle `w`×`h` whose centre sits `dx`,`dy` pixels from anchor `ax`,`ay` of its parent.
inline ScreenRect rect(float ax, float ay, float dx, float dy, float w, float h) {
  return ScreenRect{{ax, ay}, {dx, dy}, {w, h}};
}
/// Stretched over the whole parent.
inline ScreenRect fill() { return ScreenRect{{0.5f, 0.5f}, {0, 0}, {0, 0}}; }

Panel& panel(Engine& e, GameObject* parent, std::string name, ScreenRect r, Color c);
Text& text(Engine& e, GameObject* parent, std::string name, ScreenRect r, std::string s,
           float fontSize = 24);
Image& image(Engine& e, GameObject* parent, std::string name, ScreenRect r, std::string picture,
             Color c = {1, 1, 1, 1});
Button& button(Engine& e, GameObject* parent, std::string name, ScreenRect r, std::string label,
               std::function<void()> onClick);
Slider& slider(Engine& e, GameObject* parent, std::string name, ScreenRect r,
               std::function<void(float)> onValueChanged);

/// A menu screen's title along its top ("Title").
Text& screenTitle(Engine& e, GameObject& screen, std::string title);
/// The way back at a menu screen's top left ("BackButton").
Button& backButton(Engine& e, GameObject& screen, std::function<void()> onClick);

/// Wraps a member call of a component for a click handler; a destroyed target is skipped.
template <class C, class F>
std::function<void()> call(C& target, F fn) {
  Ref<C> ref(target);
  return [ref, fn] {
    if (C* c = ref.get()) fn(*c);
  };
}

}  // namespace curbside::menu
