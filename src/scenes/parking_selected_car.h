// ShowSelectedCar: in a scene whose cars are all placed beforehand, shows only the car of
// "SelectedCar" and hands it to the gameplay controller as the car being driven (the
// controller builds no car of its own there).
#pragma once

#include <vector>

#include "engine/component.h"

namespace curbside {

class ShowSelectedCar : public Component {
  CURBSIDE_COMPONENT(ShowSelectedCar)
 public:
  std::vector<Ref<GameObject>> Cars;  ///< in car-selection order

  void awake() override;
  void reflect(Reflector& r) override { r.field("Cars", Cars); }
};

}  // namespace curbside
