/*
 * Drives the garage screen on a bare engine and checks it through the store, the widgets and the
 * log. A starting balance goes into the store first, because makeGarage() builds the screen hidden
 * and then shows it, and the component reads the store as it comes up. From there the tests browse
 * with NextCar, PrevCar or SelectCar and buy with PurchaseCar. What is drawn is compared against
 * two whole looks, ownedLook and forSaleLook, so a widget left over from the other state fails the
 * test.
 */
#include "menus/car_selection.h"

#include "engine/ui/widgets.h"
#include "menu_fixture.h"
#include "storage/pref_keys.h"

namespace curbside::testing {
namespace {

class CarSelectionTest : public MenuFixture {
 protected:
  // A garage of three cars priced 0, 1000 and 5000, hidden until shown.
  void makeGarage() {
    build([&] {
      screen = &engine.createObject("Garage");
      garage = &screen->add<CarSelection>();
      const int prices[] = {0, 1000, 5000};
      for (int i = 0; i < 3; ++i) {
        GameObject& model = engine.createObject("Model" + std::to_string(i), screen);
        garage->myCars.push_back(
            Cars{"Car " + std::to_string(i), model, "props" + std::to_string(i), prices[i]});
      }
      // The name label has to be the first child of the picture, since name() reads it through
      // child(0).
      Image& props = engine.createObject("Properties", screen).add<Image>();
      engine.createObject("Name", &props.gameObject()).add<Text>();
      garage->carProperties = props;
      garage->CarPrice = engine.createObject("Price", screen).add<Text>();
      garage->carpriceobjet = engine.createObject("PriceTag", screen);
      garage->selectbg = engine.createObject("SelectBg", screen);
      GameObject& select = engine.createObject("Select", screen);
      garage->select = select.add<Button>();
      garage->selectbtn = select;
      GameObject& buy = engine.createObject("Buy", screen);
      garage->buy = buy.add<Button>();
      // The animation and the shine sit on the buy object itself, where forSaleLook looks them up.
      buy.add<TweenAnimation>();
      buy.add<ShineEffect>();
      garage->buybtn = buy;
      garage->TotalCash = engine.createObject("Wallet", screen).add<Text>();
      GameObject& broke = engine.createObject("NotEnough", screen);
      broke.setActive(false);
      garage->notEnoughCash = broke;
      // Hidden while still inside the build, so the component first comes alive on the
      // setActive(true) below, with its references and cars already filled in.
      screen->setActive(false);
    });
    screen->setActive(true);
    frames(1);
  }
  bool modelShown(int i) { return garage->myCars[i].Car->activeSelf(); }
  std::string name() { return garage->carProperties->gameObject().child(0)->get<Text>()->text; }
  // Checks both halves of the state: the select widgets are on, and the buy button and price tag
  // are off.
  bool ownedLook() {
    return garage->select->interactable && garage->selectbtn->activeSelf() &&
           garage->selectbg->activeSelf() && !garage->buy->interactable &&
           !garage->buybtn->activeSelf() && !garage->carpriceobjet->activeSelf() &&
           garage->CarPrice->text == "Ready";
  }
  // The reverse of ownedLook, with the buy button also animated and the price written as a plain
  // number.
  bool forSaleLook(int price) {
    return !garage->select->interactable && !garage->selectbtn->activeSelf() &&
           !garage->selectbg->activeSelf() && garage->buy->interactable &&
           garage->buybtn->activeSelf() && garage->carpriceobjet->activeSelf() &&
           garage->buybtn->get<TweenAnimation>()->playing() &&
           garage->buybtn->get<ShineEffect>()->enabled() &&
           garage->CarPrice->text == std::to_string(price);
  }
  bool panelShown() { return garage->notEnoughCash->activeSelf(); }

  GameObject* screen = nullptr;
  CarSelection* garage = nullptr;
};

TEST_F(CarSelectionTest, EmptyStoreOpensOnTheOwnedFirstCarAndShowsPricesForTheRest) {
  prefs().SetInt(keys::kSelectedCar, 2);  // the showroom opens on car 0 whatever is stored
  makeGarage();
  // Nothing was stored for car 0, so opening the garage itself recorded the first car as bought.
  EXPECT_EQ(prefs().GetInt(keys::purchasedCarKey(0)), 1);
  EXPECT_EQ(garage->SeclectedCarIndex, 0);
  EXPECT_TRUE(modelShown(0));
  EXPECT_FALSE(modelShown(1));
  EXPECT_TRUE(ownedLook());
  EXPECT_EQ(garage->carProperties->picture, "props0");
  EXPECT_EQ(name(), "Car 0");
  EXPECT_EQ(garage->TotalCash->text, "0");

  garage->NextCar();
  EXPECT_TRUE(forSaleLook(1000));
  EXPECT_EQ(name(), "Car 1");
  EXPECT_EQ(garage->carProperties->picture, "props1");
  // Browsing to car 1 leaves the stored choice at 2; a car is stored as chosen through
  // SelectedCar.
  EXPECT_EQ(prefs().GetInt(keys::kSelectedCar), 2);
}

TEST_F(CarSelectionTest, BuyingWithExactlyEnoughCoinsLeavesNoneAndDoesNotSelect) {
  // The boundary case: 1000 coins against a price of 1000 must pass and leave 0.
  prefs().SetInt(keys::kTotalCash, 1000);
  makeGarage();
  garage->NextCar();
  garage->PurchaseCar();
  EXPECT_EQ(prefs().GetInt(keys::kTotalCash), 0);
  EXPECT_EQ(prefs().GetInt(keys::purchasedCarKey(1)), 1);
  EXPECT_EQ(garage->TotalCash->text, "0");
  EXPECT_TRUE(ownedLook());
  EXPECT_EQ(logCount("Purchase"), 1);
  // Buying car 1 has not stored it as the choice, or this would read 1.
  EXPECT_EQ(prefs().GetInt(keys::kSelectedCar), 0);

  garage->SelectedCar();
  EXPECT_EQ(prefs().GetInt(keys::kSelectedCar), 1);
}

TEST_F(CarSelectionTest, TooFewCoinsTwiceShowsThePanelForTwoSecondsFromTheFirstTry) {
  // One coin below the price of 1000.
  prefs().SetInt(keys::kTotalCash, 999);
  makeGarage();
  garage->NextCar();
  garage->PurchaseCar();
  EXPECT_TRUE(panelShown());
  seconds(1);
  garage->PurchaseCar();
  // Now 1.95 s after the first try and 0.95 s after the second.
  seconds(0.95);
  EXPECT_TRUE(panelShown());
  // At 2.05 s the first try's two seconds are over, though the second try is just 1.05 s old.
  seconds(0.1);
  EXPECT_FALSE(panelShown());
  // Runs well past 2 s after the second try, when a timer of its own would have ended.
  seconds(3);
  EXPECT_FALSE(panelShown()) << "the second try must not bring it back";
  EXPECT_EQ(prefs().GetInt(keys::kTotalCash), 999);
  EXPECT_EQ(prefs().GetInt(keys::purchasedCarKey(1)), 0);
  EXPECT_TRUE(forSaleLook(1000));
}

TEST_F(CarSelectionTest, BrowsingWrapsAroundBothWays) {
  makeGarage();
  garage->PrevCar();
  EXPECT_EQ(garage->SeclectedCarIndex, 2);
  EXPECT_TRUE(modelShown(2));
  EXPECT_FALSE(modelShown(0));
  garage->NextCar();
  EXPECT_EQ(garage->SeclectedCarIndex, 0);
  garage->NextCar();
  garage->NextCar();
  EXPECT_EQ(garage->SeclectedCarIndex, 2);
  // The space in the text tells the directions apart: NextCar logs "car Index1" and PrevCar
  // "carIndex1". The three NextCar calls went 2 to 0, 0 to 1 and 1 to 2, so indexes 1 and 2 appear
  // once each.
  EXPECT_EQ(logCount("car Index1"), 1);
  EXPECT_EQ(logCount("car Index2"), 1);
  garage->PrevCar();
  EXPECT_EQ(logCount("carIndex1"), 1);
}

TEST_F(CarSelectionTest, BrowsingGoesOnFromItsOwnPositionAfterADirectChoice) {
  makeGarage();
  // A direct choice draws car 2 but leaves the browsing position at 0, so NextCar goes to 1. Going
  // on from car 2 would have wrapped to 0.
  garage->SelectCar(2);
  EXPECT_TRUE(modelShown(2));
  garage->NextCar();
  EXPECT_EQ(garage->SeclectedCarIndex, 1);
}

TEST_F(CarSelectionTest, NoSuchCarDrawsNothingAndBuysNothing) {
  // Enough for the dearest car, so a lack of coins cannot be what stops the purchase.
  prefs().SetInt(keys::kTotalCash, 100000);
  makeGarage();
  garage->SelectCar(7);
  garage->PurchaseCar();
  EXPECT_EQ(prefs().GetInt(keys::kTotalCash), 100000);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(modelShown(i));
}

TEST_F(CarSelectionTest, GarageVideoPaysFiveHundred) {
  prefs().SetInt(keys::kTotalCash, 40);
  makeGarage();
  // The request marks the garage as the place to be paid; the reward step is then called by hand,
  // adding 500 to the stored 40.
  garage->WatchVideo_Call();
  EXPECT_EQ(prefs().GetInt(keys::kCarSelectionCoins), 1);
  garage->After_WatchVideo();
  EXPECT_EQ(prefs().GetInt(keys::kTotalCash), 540);
  EXPECT_EQ(garage->TotalCash->text, "540");
}

}  // namespace
}  // namespace curbside::testing
