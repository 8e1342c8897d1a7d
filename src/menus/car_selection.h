// The garage: browse the cars one at a time, buy one with coins, select an owned one to
// drive, and earn garage coins for a rewarded video.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "rules/game_numbers.h"

namespace curbside {

class Button;
class Image;
class Text;

/// One car of the garage, in browsing order.
struct Cars {
  std::string CarName;
  Ref<GameObject> Car;        ///< the showroom model
  std::string CarProperties;  ///< picture of the car's characteristics
  int carPrice = 0;
};

class CarSelection : public Component {
  CURBSIDE_COMPONENT(CarSelection)
 public:
  std::vector<Cars> myCars;
  int SeclectedCarIndex = 0;
  int adCoins = GameNumbers{}.garageAdCoins;  ///< what a rewarded ad here pays
  /// Shows the current car's characteristics; its first child holds the name text.
  Ref<Image> carProperties;
  Ref<Text> CarPrice;
  Ref<Button> buy, select;
  Ref<GameObject> buybtn, selectbtn;
  Ref<GameObject> selectbg;
  Ref<GameObject> carpriceobjet;
  Ref<Text> TotalCash;
  Ref<GameObject> notEnoughCash;

  /// Set up the first time the garage is shown.
  void start() override;
  void reflect(Reflector& r) override;

  void SelectCar(int index);
  void NextCar();
  void PrevCar();
  void CarPurChaseCheck();
  void PurchaseCar();
  void HideNoEnoughCash();
  void SelectedCar();
  void WatchVideo_Call();
  void After_WatchVideo();

 private:
  const Cars* shown() const;
  void showTotal();
  void buyButtonEffects(bool on);

  int carIndex = 0;  // browsing position, apart from the car shown
};

}  // namespace curbside
