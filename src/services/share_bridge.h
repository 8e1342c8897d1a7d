// The bridge to the phone's own classes, as much of it as the share sheet needs: take a class
// by name, make an object, call methods, read class constants, reach the current activity.
// The desktop back end plays the share calls out and ends in a share notice instead of a
// system chooser.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace curbside {

class Engine;

/// An object on the far side of the bridge (a class, an instance, the activity); 0 = none.
struct BridgeRef {
  int id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const BridgeRef&) const = default;
};

/// An argument handed across: a text or a bridged object.
using BridgeArg = std::variant<std::string, BridgeRef>;

class ShareBridge {
 public:
  virtual ~ShareBridge() = default;
  /// The class of that fully qualified name.
  virtual BridgeRef findClass(const std::string& className) = 0;
  /// A new object of `cls`, made with its argument-less constructor.
  virtual BridgeRef newObject(BridgeRef cls) = 0;
  /// A text constant of `cls`.
  virtual std::string classConstant(BridgeRef cls, const std::string& name) = 0;
  /// Calls `method` on `target`; the result, or none for a method without one.
  virtual BridgeRef call(BridgeRef target, const std::string& method,
                         const std::vector<BridgeArg>& args) = 0;
  /// Calls the static `method` of `cls`.
  virtual BridgeRef callStatic(BridgeRef cls, const std::string& method,
                               const std::vector<BridgeArg>& args) = 0;
  /// The game's current activity.
  virtual BridgeRef currentActivity() = 0;
};

/// What was last handed to the share sheet, for the window's notice.
struct SharedText {
  std::string title, subject, body;
};

/// Desktop stand-in: keeps the objects the calls build, and when the activity is asked to
/// start a chooser, emits the trace line "share: TITLE | SUBJECT | BODY".
class DesktopShareBridge : public ShareBridge {
 public:
  /// Notices go to `engine`, or to the current engine when null.
  explicit DesktopShareBridge(Engine* engine = nullptr) : engine_(engine) {}

  BridgeRef findClass(const std::string& className) override;
  BridgeRef newObject(BridgeRef cls) override;
  std::string classConstant(BridgeRef cls, const std::string& name) override;
  BridgeRef call(BridgeRef target, const std::string& method,
                 const std::vector<BridgeArg>& args) override;
  BridgeRef callStatic(BridgeRef cls, const std::string& method,
                       const std::vector<BridgeArg>& args) override;
  BridgeRef currentActivity() override;

  /// The last share started, if any.
  const std::optional<SharedText>& lastShare() const { return lastShare_; }

 private:
  struct Object {
    std::string className;
    bool isClass = false;
    bool isActivity = false;
    std::string action, type;
    std::map<std::string, std::string> extras;
    BridgeRef wrapped;  // a chooser's intent
    std::string title;  // a chooser's title
  };
  BridgeRef add(Object o);
  Object* get(BridgeRef r);

  Engine* engine_;
  std::map<int, Object> objects_;
  int nextId_ = 1;
  std::optional<SharedText> lastShare_;
};

}  // namespace curbside
