/*
 * Runs the garage from two sources: myCars for what can be shown and the preferences for coins and
 * ownership. NextCar and PrevCar move carIndex and pass it to SelectCar, which switches the models
 * and has CarPurChaseCheck redraw the card. PurchaseCar writes to the preferences first and then
 * redraws from them, so the screen follows the store. SeclectedCarIndex is the car shown, and
 * buying and selecting both go by it.
 */
#include "menus/car_selection.h"

#include <set>

#include "ads/all_ads_settings.h"
#include "engine/engine.h"
#include "engine/ui/audio.h"
#include "engine/ui/widgets.h"
#include "storage/pref_keys.h"
#include "storage/stored_numbers.h"

namespace curbside {

namespace {
// An empty reference is skipped, so a garage that lacks one of the widgets still works.
void show(Ref<GameObject>& o, bool on) {
  if (GameObject* g = o.get()) g->setActive(on);
}
void interactable(Ref<Button>& b, bool on) {
  if (Button* btn = b.get()) btn->interactable = on;
}
// Reflection names of the cars' fields ("myCars[2].carPrice"), kept for the whole run.
const char* intern(std::string name) {
  // Nodes of a std::set never move, so the pointers handed out stay valid as names are added, and
  // a repeated name gets the same pointer.
  static std::set<std::string> names;
  return names.insert(std::move(name)).first->c_str();
}
}  // namespace

void CarSelection::start() {
  // The first car is always owned.
  prefs().SetInt(keys::purchasedCarKey(0), 1);
  // Must follow the ownership write above: the card is drawn from the store, and car 0 would
  // otherwise appear for sale.
  SelectCar(0);
  showTotal();
  // With an empty garage CarPurChaseCheck returns before it reaches the effects, so they are
  // stopped here as well.
  buyButtonEffects(false);
}

// Leaves one model active, the one at the index; an index outside the list hides them all and the
// card keeps its last contents. carIndex is not touched, so browsing goes on from its own
// position.
void CarSelection::SelectCar(int index) {
  SeclectedCarIndex = index;
  for (int i = 0; i < static_cast<int>(myCars.size()); ++i) show(myCars[i].Car, i == index);
  CarPurChaseCheck();
}

void CarSelection::NextCar() {
  // With 5 cars, 3 moves on to 4, and 4 wraps to 0.
  if (carIndex < static_cast<int>(myCars.size()) - 1) {
    ++carIndex;
    SelectCar(carIndex);
    logInfo("car Index" + std::to_string(carIndex));
  } else {
    carIndex = 0;
    SelectCar(0);
  }
}

void CarSelection::PrevCar() {
  if (carIndex <= 0) {
    // Wraps from the first car to the last. An empty garage gives -1, which shown() turns into a
    // null pointer.
    carIndex = static_cast<int>(myCars.size()) - 1;
  } else {
    --carIndex;
    logInfo("carIndex" + std::to_string(carIndex));
  }
  SelectCar(carIndex);
}

// Redraws the card from the stored ownership, where exactly 1 means owned. Both branches set the
// same widgets in opposite ways, so nothing is left over from the car shown before; a widget added
// to one branch belongs in the other too.
void CarSelection::CarPurChaseCheck() {
  const Cars* c = shown();
  if (!c) return;  // no such car in the garage: nothing to draw
  if (prefs().GetInt(keys::purchasedCarKey(SeclectedCarIndex)) == 1) {
    interactable(select, true);
    show(selectbtn, true);
    show(selectbg, true);
    interactable(buy, false);
    if (Image* p = carProperties.get()) p->picture = c->CarProperties;
    if (Text* t = CarPrice.get()) t->text = "Ready";
    show(carpriceobjet, false);
    show(buybtn, false);
    buyButtonEffects(false);
  } else {
    show(selectbtn, false);
    interactable(select, false);
    show(selectbg, false);
    interactable(buy, true);
    show(carpriceobjet, true);
    show(buybtn, true);
    buyButtonEffects(true);
    if (Image* p = carProperties.get()) p->picture = c->CarProperties;
    if (Text* t = CarPrice.get()) t->text = std::to_string(c->carPrice);
  }
  // Done after the branches because the name is shown whether or not the car is owned.
  if (Image* p = carProperties.get())
    if (GameObject* nameObject = p->gameObject().child(0))
      if (Text* name = nameObject->get<Text>()) name->text = c->CarName;
}

void CarSelection::PurchaseCar() {
  const Cars* c = shown();
  if (!c) return;
  int total = prefs().GetInt(keys::kTotalCash, 0);
  // A total equal to the price is enough: 500 coins buy a car at 500 and leave 0.
  if (total < c->carPrice) {
    playSound(engine(), "NotEnoughCoinsSound");
    show(notEnoughCash, true);
    // This string is the name under which reflect registers the method, so the two have to be
    // renamed together.
    invoke("HideNoEnoughCash", 2);
    return;
  }
  logInfo("Purchase");
  playSound(engine(), "PurchaseSound");
  prefs().SetInt(keys::kTotalCash, saturatingSub(total, c->carPrice));
  prefs().SetInt(keys::purchasedCarKey(SeclectedCarIndex), 1);
  // Both redraws read the store, so they come after the two writes.
  showTotal();
  CarPurChaseCheck();
}

void CarSelection::HideNoEnoughCash() {
  show(notEnoughCash, false);
  // A second failed try inside the 2 s must not bring the panel back later.
  cancelInvoke("HideNoEnoughCash");
}

// Stores the index of the car on show, not the browsing position.
void CarSelection::SelectedCar() { prefs().SetInt(keys::kSelectedCar, SeclectedCarIndex); }

void CarSelection::WatchVideo_Call() {
  // Only leaves a mark and asks for the video; the coins themselves are added in After_WatchVideo.
  prefs().SetInt(keys::kCarSelectionCoins, 1);
  if (AllAdsSettings* ads = AllAdsSettings::Instance()) ads->ShowVideoNetThanDisplayRewardedVideo();
}

void CarSelection::After_WatchVideo() {
  prefs().SetInt(keys::kTotalCash, saturatingAdd(prefs().GetInt(keys::kTotalCash, 0), adCoins));
  showTotal();
}

// The one bounds check for the car on show: null for an empty garage or an index out of range. The
// pointer leads into myCars and is good only until that vector changes.
const Cars* CarSelection::shown() const {
  if (SeclectedCarIndex < 0 || SeclectedCarIndex >= static_cast<int>(myCars.size())) return nullptr;
  return &myCars[SeclectedCarIndex];
}

void CarSelection::showTotal() {
  if (Text* t = TotalCash.get()) t->text = std::to_string(prefs().GetInt(keys::kTotalCash, 0));
}

// Animates the buy button only while the car shown is for sale; the tween is paused rather than
// removed, so it can play again for the next car.
void CarSelection::buyButtonEffects(bool on) {
  GameObject* b = buybtn.get();
  if (!b) return;
  if (TweenAnimation* tween = b->get<TweenAnimation>()) on ? tween->play() : tween->pause();
  if (ShineEffect* shine = b->get<ShineEffect>()) shine->setEnabled(on);
}

void CarSelection::reflect(Reflector& r) {
  r.field("SeclectedCarIndex", SeclectedCarIndex);
  r.field("carIndex", carIndex);
  // Lists the cars present at the time of the call, so myCars has to be filled before its fields
  // can be reached by name.
  for (size_t i = 0; i < myCars.size(); ++i) {
    std::string base = "myCars[" + std::to_string(i) + "].";
    r.field(intern(base + "CarName"), myCars[i].CarName);
    r.field(intern(base + "Car"), myCars[i].Car);
    r.field(intern(base + "CarProperties"), myCars[i].CarProperties);
    r.field(intern(base + "carPrice"), myCars[i].carPrice);
  }
  r.field("carProperties", carProperties);
  r.field("CarPrice", CarPrice);
  r.field("buy", buy);
  r.field("select", select);
  r.field("buybtn", buybtn);
  r.field("selectbtn", selectbtn);
  r.field("selectbg", selectbg);
  r.field("carpriceobjet", carpriceobjet);
  r.field("TotalCash", TotalCash);
  r.field("notEnoughCash", notEnoughCash);
  r.op("SelectCar", this, &CarSelection::SelectCar);
  r.op("NextCar", this, &CarSelection::NextCar);
  r.op("PrevCar", this, &CarSelection::PrevCar);
  r.op("CarPurChaseCheck", this, &CarSelection::CarPurChaseCheck);
  r.op("PurchaseCar", this, &CarSelection::PurchaseCar);
  r.op("HideNoEnoughCash", this, &CarSelection::HideNoEnoughCash);
  r.op("SelectedCar", this, &CarSelection::SelectedCar);
  r.op("WatchVideo_Call", this, &CarSelection::WatchVideo_Call);
  r.op("After_WatchVideo", this, &CarSelection::After_WatchVideo);
}

}  // namespace curbside
