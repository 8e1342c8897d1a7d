/*
 * Checks what a ShareAppLink sends through the ShareBridge held in the engine's services. One test
 * puts in a recording bridge before sharing; it logs calls as text and hands back numbered
 * references, so the whole sequence can be compared as a list of strings. The other test sets no
 * bridge, then reads the result from the desktop bridge it finds there and from the "share" trace.
 */
#include "menus/share_app_link.h"

#include <fmt/format.h>

#include "menu_fixture.h"
#include "services/services.h"
#include "services/share_bridge.h"

namespace curbside::testing {
namespace {

// Records every bridge call as one line; objects are numbered in the order they appear.
class RecordingBridge : public ShareBridge {
 public:
  std::vector<std::string> calls;

  BridgeRef findClass(const std::string& name) override {
    calls.push_back("class " + name);
    return next();
  }
  BridgeRef newObject(BridgeRef cls) override {
    calls.push_back(fmt::format("new #{}", cls.id));
    return next();
  }
  std::string classConstant(BridgeRef cls, const std::string& name) override {
    calls.push_back(fmt::format("constant #{} {}", cls.id, name));
    // The prefix marks a value that came from a lookup, so the expected list can tell it from a
    // bare name passed straight to a call.
    return "K:" + name;
  }
  BridgeRef call(BridgeRef target, const std::string& method,
                 const std::vector<BridgeArg>& args) override {
    calls.push_back(fmt::format("#{}.{}({})", target.id, method, describe(args)));
    // Gives back an empty reference and uses up no number, which is why the activity is #3
    // although four calls on #2 come before it.
    return {};
  }
  BridgeRef callStatic(BridgeRef cls, const std::string& method,
                       const std::vector<BridgeArg>& args) override {
    calls.push_back(fmt::format("static #{}.{}({})", cls.id, method, describe(args)));
    return next();
  }
  BridgeRef currentActivity() override {
    calls.push_back("activity");
    return next();
  }

 private:
  BridgeRef next() { return BridgeRef{++ids_}; }
  static std::string describe(const std::vector<BridgeArg>& args) {
    std::string out;
    for (auto& a : args) {
      // An argument adds at least a # or a pair of quotes, so out is empty only before the first
      // one, even when that argument is an empty string.
      if (!out.empty()) out += ", ";
      if (auto* s = std::get_if<std::string>(&a))
        out += "\"" + *s + "\"";
      else
        out += fmt::format("#{}", std::get<BridgeRef>(a).id);
    }
    return out;
  }
  int ids_ = 0;
};

class ShareAppLinkTest : public MenuFixture {
 protected:
  ShareAppLink& makeLink(std::string subject, std::string body) {
    ShareAppLink* link = nullptr;
    // link is null until the lambda has run, so build must run it before returning: the pointer is
    // dereferenced right after.
    build([&] {
      link = &engine.createObject("ShareButton").add<ShareAppLink>();
      link->subject = std::move(subject);
      link->body = std::move(body);
    });
    return *link;
  }
};

TEST_F(ShareAppLinkTest, DrivesTheShareSheetInOrder) {
  auto bridge = std::make_shared<RecordingBridge>();
  services(engine).share = bridge;
  makeLink("Curbside", "Come drive").shareText();
  EXPECT_EQ(bridge->calls, (std::vector<std::string>{
                               "class android.content.Intent",
                               "new #1",
                               "constant #1 ACTION_SEND",
                               "#2.setAction(\"K:ACTION_SEND\")",
                               "#2.setType(\"text/plain\")",
                               "constant #1 EXTRA_SUBJECT",
                               "#2.putExtra(\"K:EXTRA_SUBJECT\", \"Curbside\")",
                               "constant #1 EXTRA_TEXT",
                               "#2.putExtra(\"K:EXTRA_TEXT\", \"Come drive\")",
                               "activity",
                               "static #1.createChooser(#2, \"Share Via\")",
                               "#3.startActivity(#4)",
                           }));
}

TEST_F(ShareAppLinkTest, DesktopEndsInAShareNoticeAndIsInstalledWhenNoneIsSet) {
  ShareAppLink& link = makeLink("Curbside", "Come drive");
  link.shareText();
  auto* desktop = dynamic_cast<DesktopShareBridge*>(services(engine).share.get());
  ASSERT_NE(desktop, nullptr);
  ASSERT_TRUE(desktop->lastShare().has_value());
  EXPECT_EQ(desktop->lastShare()->subject, "Curbside");

  link.subject = "";  // texts are handed over as they are, empty ones too
  link.body = "";
  link.shareText();
  // Both shares are in the trace in order, and the separators stay when subject and body are
  // empty.
  EXPECT_EQ(traced("share"),
            (std::vector<std::string>{"Share Via | Curbside | Come drive", "Share Via |  | "}));
}

}  // namespace
}  // namespace curbside::testing
