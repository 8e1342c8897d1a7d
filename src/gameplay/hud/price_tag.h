// PriceTag: on a button that costs coins. Each frame it compares the balance with the
// price and dims the button's coin icon when the player cannot pay; the button stays
// tappable, so a tap still shows why nothing was bought.
#pragma once

#include "engine/component.h"
#include "engine/ui/widgets.h"

namespace curbside {

class PriceTag : public Component {
  CURBSIDE_COMPONENT(PriceTag)
 public:
  int price = 0;
  Ref<Image> coinIcon;
  bool affordable = true;  ///< the balance covers the price

  static constexpr Color kAffordable{1, 0.85f, 0.2f, 1};
  static constexpr Color kUnaffordable{0.45f, 0.45f, 0.45f, 0.5f};

  void onEnable() override { update(); }
  void update() override;
  void reflect(Reflector& r) override;
};

}  // namespace curbside
