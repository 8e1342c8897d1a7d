// The share button: hands a short text about the game to the phone's share sheet.
#pragma once

#include <string>

#include "engine/component.h"

namespace curbside {

class ShareAppLink : public Component {
  CURBSIDE_COMPONENT(ShareAppLink)
 public:
  std::string subject = "eg. subject";
  std::string body = "eg. body text";

  /// Asks for the share sheet; nothing reports whether or where the text went.
  void shareText();
  void reflect(Reflector& r) override;
};

}  // namespace curbside
