// CountUp: a figure on a panel that counts from 0 up to its value over a second of real
// time, so the complete panel reads as a tally. The text reads the value itself once done.
#pragma once

#include <functional>
#include <string>

#include "engine/component.h"
#include "engine/ui/widgets.h"

namespace curbside {

class CountUp : public Component {
  CURBSIDE_COMPONENT(CountUp)
 public:
  Ref<Text> text;
  float seconds = 1;  ///< real seconds from 0 to the value
  float target = 0;
  float elapsed = 0;

  /// Counts up to `value`, each step written by `format`.
  void run(float value, std::function<std::string(float)> format);
  void update() override;
  void reflect(Reflector& r) override;

 private:
  std::function<std::string(float)> format_;
};

}  // namespace curbside
