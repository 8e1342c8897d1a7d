// cars.json and settings.json. Format of cars.json:
//
//   {"cars": [
//     {"name": "Hatch", "picture": "car_hatch", "price": 0, "color": [0.8, 0.2, 0.1],
//      "tuning": {"mass": 1200, "power": 1.0, "topSpeed": 40, "grip": 1.0,
//                 "tankCapacity": 100, "consumptionRate": 1}},
//     ...]}
//
// in garage order; the first car is the free one. settings.json holds the five texts of
// GameSettings under their own names and "numbers", the game's numbers by GameNumbers'
// names; a number left out keeps the game's own value.
#include "scenes/content.h"

#include <cstdlib>
#include <map>

#include "scenes/content_reader.h"
#include "storage/stored_numbers.h"

#ifndef CURBSIDE_CONTENT_DIR
#define CURBSIDE_CONTENT_DIR "content"
#endif

namespace curbside {

namespace {

CarDef readCar(const JsonField& j) {
  j.allowOnly({"name", "picture", "price", "color", "tuning"});
  CarDef car;
  car.name = j["name"].text();
  if (car.name.empty()) j["name"].fail("must not be empty");
  car.picture = j["picture"].text();
  car.price = static_cast<int>(j["price"].integer(0, limits::kMaxPrice));
  car.color = j["color"].color();
  JsonField t = j["tuning"];
  t.allowOnly({"mass", "power", "topSpeed", "grip", "tankCapacity", "consumptionRate"});
  car.tuning.mass = t["mass"].number(limits::kMass);
  car.tuning.enginePower = t["power"].number(limits::kPower);
  car.tuning.topSpeed = t["topSpeed"].number(limits::kSpeed);
  car.tuning.grip = t["grip"].number(limits::kGrip);
  car.tuning.tankCapacity = t["tankCapacity"].number(limits::kTankCapacity);
  car.tuning.consumptionRate = t["consumptionRate"].number(limits::kConsumptionRate);
  return car;
}

// A coin amount, or `def` when the member is missing.
int coins(const JsonField& j, const char* key, int def) {
  return j.has(key) ? static_cast<int>(j[key].integer(0, limits::kMaxCoins)) : def;
}

// A list of coin amounts with at least one entry, or `def` when the member is missing.
std::vector<int> coinList(const JsonField& j, const char* key, std::vector<int> def) {
  if (!j.has(key)) return def;
  JsonField list = j[key];
  const size_t count = list.size(limits::kMaxPayLevels);
  if (count == 0) list.fail("needs at least one entry");
  std::vector<int> out;
  for (size_t i = 0; i < count; ++i)
    out.push_back(static_cast<int>(list.at(i).integer(0, limits::kMaxCoins)));
  return out;
}

GameNumbers readNumbers(const JsonField& j) {
  j.allowOnly({"refuelPrice", "refuelFill", "respawnPrice", "extraTimePrice", "extraTimeSeconds",
               "levelAdCoins", "menuAdCoins", "garageAdCoins", "coinValue", "lastLevel",
               "trainingPay", "careerPay", "timeTrialPay"});
  const GameNumbers d;
  GameNumbers n;
  n.refuelPrice = coins(j, "refuelPrice", d.refuelPrice);
  n.refuelFill = j.number("refuelFill", d.refuelFill, limits::kTankCapacity);
  n.respawnPrice = coins(j, "respawnPrice", d.respawnPrice);
  n.extraTimePrice = coins(j, "extraTimePrice", d.extraTimePrice);
  n.extraTimeSeconds = j.number("extraTimeSeconds", d.extraTimeSeconds, limits::kTimeLimit);
  n.levelAdCoins = coins(j, "levelAdCoins", d.levelAdCoins);
  n.menuAdCoins = coins(j, "menuAdCoins", d.menuAdCoins);
  n.garageAdCoins = coins(j, "garageAdCoins", d.garageAdCoins);
  n.coinValue = coins(j, "coinValue", d.coinValue);
  n.lastLevel = j.has("lastLevel") ? static_cast<int>(j["lastLevel"].integer(0, kLevelCount - 1))
                                   : d.lastLevel;
  n.trainingPay = coinList(j, "trainingPay", d.trainingPay);
  n.careerPay = coinList(j, "careerPay", d.careerPay);
  n.timeTrialPay = coinList(j, "timeTrialPay", d.timeTrialPay);
  return n;
}

// Loaded once per content folder: tests point CURBSIDE_CONTENT elsewhere.
template <class T>
const T& cached(T (*load)(const std::string&)) {
  static std::map<std::string, T> byDir;
  const std::string dir = contentDir();
  auto it = byDir.find(dir);
  if (it == byDir.end()) it = byDir.emplace(dir, load(dir)).first;
  return it->second;
}

}  // namespace

std::string contentDir() {
  const char* env = std::getenv("CURBSIDE_CONTENT");
  return env && *env ? env : CURBSIDE_CONTENT_DIR;
}

std::vector<CarDef> loadCars(const std::string& dir) {
  const nlohmann::json doc = readJsonFile(dir, "cars.json");
  JsonField root(doc, "cars.json", "(file)");
  root.allowOnly({"cars"});
  JsonField list = root["cars"];
  const size_t count = list.size(limits::kMaxCars);
  if (count == 0) list.fail("needs at least one car");
  std::vector<CarDef> out;
  for (size_t i = 0; i < count; ++i) out.push_back(readCar(list.at(i)));
  if (out.front().price != 0) list.at(0)["price"].fail("the first car must be free (0)");
  return out;
}

GameSettings loadGameSettings(const std::string& dir) {
  const nlohmann::json doc = readJsonFile(dir, "settings.json");
  JsonField root(doc, "settings.json", "(file)");
  root.allowOnly({"storePageUrlPrefix", "developerPageUrl", "applicationId", "shareSubject",
                  "shareBody", "numbers"});
  GameSettings s;
  s.storePageUrlPrefix = root["storePageUrlPrefix"].text();
  s.developerPageUrl = root["developerPageUrl"].text();
  s.applicationId = root["applicationId"].text();
  s.shareSubject = root["shareSubject"].text();
  s.shareBody = root["shareBody"].text();
  if (root.has("numbers")) s.numbers = readNumbers(root["numbers"]);
  return s;
}

const std::vector<CarDef>& cars() { return cached(loadCars); }
const GameSettings& gameSettings() { return cached(loadGameSettings); }

}  // namespace curbside
