/*
 * Builds each menu widget as a game object with one component placed by its rectangle. The typed
 * builders go through widget(), then set their own fields and return the component, so a caller
 * reaches the object with gameObject(). screenTitle() and backButton() build on them to give
 * screens a common top edge.
 */
#include "scenes/menu_widgets.h"

namespace curbside::menu {

namespace {
template <class W>
W& widget(Engine& e, GameObject* parent, std::string name, ScreenRect r) {
  // A null parent makes a root object, as the parking scene's canvas does.
  W& w = e.createObject(std::move(name), parent).add<W>();
  w.rect = r;
  return w;
}
}  // namespace

Panel& panel(Engine& e, GameObject* parent, std::string name, ScreenRect r, Color c) {
  Panel& p = widget<Panel>(e, parent, std::move(name), r);
  p.color = c;
  return p;
}

Text& text(Engine& e, GameObject* parent, std::string name, ScreenRect r, std::string s,
           float fontSize) {
  Text& t = widget<Text>(e, parent, std::move(name), r);
  t.text = std::move(s);
  t.fontSize = fontSize;
  return t;
}

Image& image(Engine& e, GameObject* parent, std::string name, ScreenRect r, std::string picture,
             Color c) {
  Image& i = widget<Image>(e, parent, std::move(name), r);
  i.picture = std::move(picture);
  i.color = c;
  return i;
}

Button& button(Engine& e, GameObject* parent, std::string name, ScreenRect r, std::string label,
               std::function<void()> onClick) {
  Button& b = widget<Button>(e, parent, std::move(name), r);
  b.label = std::move(label);
  // An empty handler is left out, because calling an empty std::function throws
  // std::bad_function_call.
  if (onClick) b.onClick.push_back(std::move(onClick));
  return b;
}

Slider& slider(Engine& e, GameObject* parent, std::string name, ScreenRect r,
               std::function<void(float)> onValueChanged) {
  Slider& s = widget<Slider>(e, parent, std::move(name), r);
  if (onValueChanged) s.onValueChanged.push_back(std::move(onValueChanged));
  return s;
}

Text& screenTitle(Engine& e, GameObject& screen, std::string title) {
  Text& t = text(e, &screen, "Title", rect(0.5f, 0, 0, 45, 600, 60), std::move(title), 40);
  // Centre 110 less half of 56 puts the title's top at 82, below the back button's bottom at 45 +
  // 28 = 73.
  t.look.portrait = rect(0.5f, 0, 0, 110, 600, 56);  // under the back button and the coins
  return t;
}

Button& backButton(Engine& e, GameObject& screen, std::function<void()> onClick) {
  Button& b =
      button(e, &screen, "BackButton", rect(0, 0, 90, 45, 140, 56), "Back", std::move(onClick));
  b.look.icon = "back";
  return b;
}

}  // namespace curbside::menu
