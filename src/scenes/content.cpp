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

#include <fmt/format.h>

#include <cstdlib>
#include <map>

#include "scenes/content_reader.h"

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
  car.price = j["price"].integer();
  if (car.price < 0) j["price"].fail("must not be below 0");
  car.color = j["color"].color();
  JsonField t = j["tuning"];
  t.allowOnly({"mass", "power", "topSpeed", "grip", "tankCapacity", "consumptionRate"});
  car.tuning.mass = t["mass"].positiveNumber();
  car.tuning.enginePower = t["power"].positiveNumber();
  car.tuning.topSpeed = t["topSpeed"].positiveNumber();
  car.tuning.grip = t["grip"].positiveNumber();
  car.tuning.tankCapacity = t["tankCapacity"].positiveNumber();
  car.tuning.consumptionRate = t["consumptionRate"].number();
  if (car.tuning.consumptionRate < 0) t["consumptionRate"].fail("must not be below 0");
  return car;
}

// A whole number in lo..hi, or `def` when the member is missing.
int wholeNumber(const JsonField& j, const char* key, int def, int lo, int hi) {
  if (!j.has(key)) return def;
  const int v = j[key].integer();
  if (v < lo || v > hi) j[key].fail(fmt::format("must be {} to {}", lo, hi));
  return v;
}

float amount(const JsonField& j, const char* key, float def, float hi) {
  if (!j.has(key)) return def;
  const float v = j[key].positiveNumber();
  if (v > hi) j[key].fail(fmt::format("must be above 0, at most {}", hi));
  return v;
}

/// A list of whole numbers in 0..hi with at least one entry, or `def` when missing.
std::vector<int> coinList(const JsonField& j, const char* key, std::vector<int> def, int hi) {
  if (!j.has(key)) return def;
  JsonField list = j[key];
  if (list.size() == 0) list.fail("needs at least one entry");
  std::vector<int> out;
  for (size_t i = 0; i < list.size(); ++i) {
    out.push_back(list.at(i).integer());
    if (out.back() < 0 || out.back() > hi) list.at(i).fail(fmt::format("must be 0 to {}", hi));
  }
  return out;
}

GameNumbers readNumbers(const JsonField& j) {
  j.allowOnly({"refuelPrice", "refuelFill", "respawnPrice", "extraTimePrice", "extraTimeSeconds",
               "levelAdCoins", "menuAdCoins", "garageAdCoins", "coinValue", "lastLevel",
               "trainingPay", "careerPay", "timeTrialPay"});
  constexpr int kMaxCoins = 1000000;
  const GameNumbers d;
  GameNumbers n;
  n.refuelPrice = wholeNumber(j, "refuelPrice", d.refuelPrice, 0, kMaxCoins);
  n.refuelFill = amount(j, "refuelFill", d.refuelFill, 1000);
  n.respawnPrice = wholeNumber(j, "respawnPrice", d.respawnPrice, 0, kMaxCoins);
  n.extraTimePrice = wholeNumber(j, "extraTimePrice", d.extraTimePrice, 0, kMaxCoins);
  n.extraTimeSeconds = amount(j, "extraTimeSeconds", d.extraTimeSeconds, 3600);
  n.levelAdCoins = wholeNumber(j, "levelAdCoins", d.levelAdCoins, 0, kMaxCoins);
  n.menuAdCoins = wholeNumber(j, "menuAdCoins", d.menuAdCoins, 0, kMaxCoins);
  n.garageAdCoins = wholeNumber(j, "garageAdCoins", d.garageAdCoins, 0, kMaxCoins);
  n.coinValue = wholeNumber(j, "coinValue", d.coinValue, 0, kMaxCoins);
  n.lastLevel = wholeNumber(j, "lastLevel", d.lastLevel, 0, 999);
  n.trainingPay = coinList(j, "trainingPay", d.trainingPay, kMaxCoins);
  n.careerPay = coinList(j, "careerPay", d.careerPay, kMaxCoins);
  n.timeTrialPay = coinList(j, "timeTrialPay", d.timeTrialPay, kMaxCoins);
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
  if (list.size() == 0) list.fail("needs at least one car");
  std::vector<CarDef> out;
  for (size_t i = 0; i < list.size(); ++i) out.push_back(readCar(list.at(i)));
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
