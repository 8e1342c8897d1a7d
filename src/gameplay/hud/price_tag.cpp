/*
 * Compares the stored coin total with the price on each update, so the icon follows any change of
 * either; an exact match counts as affordable.
 */
#include "gameplay/hud/price_tag.h"

#include "engine/engine.h"
#include "storage/pref_keys.h"

namespace curbside {

void PriceTag::update() {
  affordable = engine().prefs().GetInt(keys::kTotalCash) >= price;
  if (Image* icon = coinIcon.get()) icon->color = affordable ? kAffordable : kUnaffordable;
}

void PriceTag::reflect(Reflector& r) {
  r.field("price", price);
  r.field("coinIcon", coinIcon);
  r.field("affordable", affordable);
}

}  // namespace curbside
