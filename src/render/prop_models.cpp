#include "render/prop_models.h"

#include <cctype>
#include <cstdlib>
#include <string_view>

namespace curbside::render {

namespace {

struct Rule {
  std::string_view prefix;
  PropModel model;
};

const Rule kRules[] = {
    {"Coin", {"coin"}},
    {"FuelCan", {"fuel_can"}},
    {"GunPickup", {"gun_pickup"}},
    {"Arrow", {"guide_arrow"}},
    {"Pedestrian", {"pedestrian"}},
    {"Spinner", {"spinner_barrier", {4, 1, 1}}},
};
// Traffic cars take turns among the kinds of traffic car.
const char* const kTraffic[] = {"traffic_taxi", "traffic_van", "traffic_pickup"};

// "Coin12" is the prefix "Coin" and the number 12; "CoinsGroup" is neither.
bool numbered(const std::string& name, std::string_view prefix, int& number) {
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return false;
  for (size_t i = prefix.size(); i < name.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) return false;
  number = std::atoi(name.c_str() + prefix.size());
  return true;
}

}  // namespace

std::optional<PropModel> propModelFor(const std::string& name) {
  int n = 0;
  if (numbered(name, "Traffic", n)) return PropModel{kTraffic[(n > 0 ? n - 1 : 0) % 3]};
  for (const Rule& r : kRules)
    if (numbered(name, r.prefix, n)) return r.model;
  return std::nullopt;
}

}  // namespace curbside::render
