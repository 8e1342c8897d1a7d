/*
 * Builds an Android send intent through a bridge that reaches Java classes and methods by name, so
 * a misspelt name is not caught when this compiles. The order matters: the intent is filled first,
 * then wrapped in a chooser, and the chooser is what the current activity starts.
 */
#include "menus/share_app_link.h"

#include <memory>

#include "engine/engine.h"
#include "services/services.h"
#include "services/share_bridge.h"

namespace curbside {

void ShareAppLink::shareText() {
  // A reference, so that the assignment below fills the services' own pointer and later shares
  // reuse that bridge.
  auto& bridge = services(engine()).share;
  // Off the phone, the desktop stand-in; kept in the services so the window sees its notice.
  if (!bridge) bridge = std::make_shared<DesktopShareBridge>(&engine());
  ShareBridge& b = *bridge;

  BridgeRef intentClass = b.findClass("android.content.Intent");
  BridgeRef intent = b.newObject(intentClass);
  b.call(intent, "setAction", {b.classConstant(intentClass, "ACTION_SEND")});
  b.call(intent, "setType", {std::string("text/plain")});
  b.call(intent, "putExtra", {b.classConstant(intentClass, "EXTRA_SUBJECT"), subject});
  b.call(intent, "putExtra", {b.classConstant(intentClass, "EXTRA_TEXT"), body});
  BridgeRef activity = b.currentActivity();
  BridgeRef chooser =
      b.callStatic(intentClass, "createChooser", {intent, std::string("Share Via")});
  b.call(activity, "startActivity", {chooser});
}

void ShareAppLink::reflect(Reflector& r) {
  r.field("subject", subject);
  r.field("body", body);
  r.op("shareText", this, &ShareAppLink::shareText);
}

}  // namespace curbside
