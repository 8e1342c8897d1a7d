// A text that always shows the stored coin balance ("TotalCash"), read every frame, so that
// no reward, purchase or screen order can leave it behind.
#pragma once

#include "engine/component.h"

namespace curbside {

class StoredBalance : public Component {
  CURBSIDE_COMPONENT(StoredBalance)
 public:
  void update() override;
};

}  // namespace curbside
