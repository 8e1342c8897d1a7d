// ParkingInOutChecker: marks what kind of parking zone its object is. The car's parking
// component reads both flags when it parks here; the marker does nothing by itself.
//   pick-up point:           isCarInPoint
//   drop point:              isLevelCompletePoint only
//   pick-up that also ends:  both
#pragma once

#include "engine/component.h"

namespace curbside {

class ParkingInOutChecker : public Component {
  CURBSIDE_COMPONENT(ParkingInOutChecker)
 public:
  bool isCarInPoint = false;          ///< parking here plays the boarding cut-scene
  bool isLevelCompletePoint = false;  ///< parking here ends the level after its cut-scene

  void reflect(Reflector& r) override {
    r.field("isCarInPoint", isCarInPoint);
    r.field("isLevelCompletePoint", isLevelCompletePoint);
  }
};

}  // namespace curbside
