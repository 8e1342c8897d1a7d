#include "render/prop_models.h"

#include <cctype>
#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>
#include <string_view>

namespace curbside::render {

namespace {

struct Rule {
  std::string_view prefix;
  PropModel model;
};

const Rule kRules[] = {
    {"Coin", {"coin"}},
    {"FuelCan", {"fuel_can", {}, PropFit::Own, true}},
    {"GunPickup", {"gun_pickup", {}, PropFit::Own, true}},
    {"Arrow", {"guide_arrow"}},
    {"Pedestrian", {"pedestrian"}},
    {"Spinner", {"spinner_barrier", {4, 1, 1}, PropFit::Stretch}},
    {"CheckPoint", {"checkpoint_gate", {}, PropFit::Gate}},
    {"BoostZone", {"boost_pad", {12, 0, 0}, PropFit::Pad, false, true}},
    {"EndZone", {"end_zone", {8, 0, 0}, PropFit::Pad, false, true}},
};
const PropModel kFinish{"finish_gate", {}, PropFit::Gate, false, true};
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
  if (name == "FinishLine") return kFinish;
  for (const Rule& r : kRules)
    if (numbered(name, r.prefix, n)) return r.model;
  return std::nullopt;
}

glm::mat4 propFit(const PropModel& prop, Vec3 size, std::optional<float> ground) {
  const glm::mat4 one(1.0f);
  const glm::mat4 floor = glm::translate(one, {0, ground.value_or(-size.y / 2), 0});
  switch (prop.fit) {
    case PropFit::Stretch:
      return glm::scale(one, size / prop.madeSize);
    case PropFit::Gate:  // the width goes to the posts and banner, not to a scale
      return floor;
    case PropFit::Pad:
      // As deep as made (a trigger is often a thin wall across the road), lifted a hair so
      // that it never flickers with the road beneath.
      return glm::scale(glm::translate(floor, {0, 0.02f, 0}), {size.x / prop.madeSize.x, 1, 1});
    case PropFit::Own:
      break;
  }
  return one;
}

}  // namespace curbside::render
