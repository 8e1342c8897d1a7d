// The garage: the showroom (a turntable named "Car1" carrying every car model, an orbit
// camera and a swipe spinner) and, over it on the see-through garage screen, the car's name,
// characteristics, price, the buy and select buttons, browsing arrows and the
// not-enough-coins panel.
#include <fmt/format.h>

#include "cameras/drag_spinner.h"
#include "cameras/my_camera.h"
#include "cameras/my_drag.h"
#include "engine/physics.h"
#include "engine/ui/audio.h"
#include "engine/ui/render_model.h"
#include "menus/car_rotate.h"
#include "menus/car_selection.h"
#include "menus/car_stat_bars.h"
#include "menus/menu_controller.h"
#include "menus/stored_balance.h"
#include "scenes/content.h"
#include "scenes/menu_screens.h"
#include "scenes/menu_widgets.h"
#include "vehicle/vehicle_builder.h"

namespace curbside::menu {

namespace {

// The card's picture fills its top; the stat bars, one row each, lie below it.
void buildStatBars(Engine& e, GameObject& card, CarSelection& garage) {
  static const char* const kNames[kCarStats] = {"TopSpeed", "Acceleration", "Grip", "Tank"};
  static const char* const kLabels[kCarStats] = {"TOP SPEED", "ACCELERATION", "GRIP", "TANK"};
  constexpr Color kBar{0.35f, 0.8f, 1, 1};
  auto& stats = card.add<CarStatBars>();
  stats.garage = garage;
  std::vector<VehicleTuning> tunings;
  for (const CarDef& car : cars()) tunings.push_back(car.tuning);
  stats.shares = carStatShares(tunings);
  for (int i = 0; i < kCarStats; ++i) {
    const float y = 212 + 28.0f * i;
    Text& label = text(e, &card, std::string(kNames[i]) + "Label", rect(0, 0, 66, y, 112, 24),
                       kLabels[i], 15);
    label.color = {0.85f, 0.9f, 1, 0.9f};
    Image& bar =
        image(e, &card, std::string(kNames[i]) + "Bar", rect(0, 0, 198, y, 140, 12), "bar", kBar);
    bar.fillMethod = FillMethod::Horizontal;
    stats.bars[i] = bar;
  }
}

// A root of its own, live on every screen: the opaque screens hide it, the garage shows it.
GameObject& buildShowroom(Engine& e, CarSelection& garage) {
  GameObject& showroom = e.createObject("Showroom");

  GameObject& floor = e.createObject("Floor", &showroom);
  auto& floorShape = floor.add<ShapeRenderer>();
  floorShape.kind = ShapeKind::Plane;
  floorShape.size = {20, 0.1f, 20};
  floorShape.color = {0.22f, 0.24f, 0.28f, 1};

  // Pressing on "Car1" arms the turntable's drag.
  GameObject& turntable = e.createObject("Car1", &showroom);
  // The turntable keeps its own drag factor; the spinner below does most of a swipe's turning.
  turntable.add<CarRotate>();
  addBoxCollider(turntable, {2.2f, 1.6f, 4.6f}, false, {0, 0.8f, 0});

  const auto& defs = cars();
  for (size_t i = 0; i < defs.size(); ++i) {
    GameObject& model = e.createObject(fmt::format("CarModel{}", i), &turntable);
    model.localPosition = {0, addCarLook(model, defs[i].color), 0};  // wheels on the floor
    model.setActive(i == 0);
    garage.myCars.push_back(Cars{defs[i].name, model, defs[i].picture, defs[i].price});
  }

  GameObject& cam = e.createObject("ShowroomCamera", &showroom);
  cam.localPosition = {0, 2.5f, -7};
  auto& camera = cam.add<Camera>();
  camera.isMain = true;
  camera.depth = 1;
  cam.add<AudioListener>();
  auto& orbit = cam.add<MyCamera>();
  orbit.target = turntable;
  orbit.distance = 7;
  orbit.height = 2.5f;
  orbit.heightDamping = 2;

  auto& spinner = showroom.add<My_Cam_Hori_Movement>();
  spinner.target = turntable;
  spinner.rotationSpeed = 5;
  spinner.lerpSpeed = 3;
  return turntable;
}

}  // namespace

GameObject& buildGarageScreen(Engine& e, GameObject& canvas, MenuController& controller) {
  // See-through: the showroom camera draws the cars behind the widgets.
  Panel& screen = panel(e, &canvas, "GarageScreen", fill(), {0, 0, 0, 0});
  GameObject& s = screen.gameObject();
  auto& garage = s.add<CarSelection>();
  garage.adCoins = gameSettings().numbers.garageAdCoins;
  buildShowroom(e, garage);

  // Swipes over the showroom area spin the car.
  panel(e, &s, "SpinArea", rect(0.5f, 0.5f, 0, -20, 700, 420), {0, 0, 0, 0})
      .gameObject()
      .add<My_Drag>();

  text(e, &s, "Title", rect(0.5f, 0, 0, 45, 600, 60), "GARAGE", 40);
  button(e, &s, "BackButton", rect(0, 0, 90, 45, 140, 56), "Back",
         call(controller, [](MenuController& m) {
           m.SetScreens(kMainScreen);
           m.showInterstitial();
         }));
  // The menu's and the garage's own counters keep their values for the menus' logic, but the
  // menu's is filled only by its own rewards and the garage's only when the garage acts, so
  // side by side they disagreed (0 beside a real balance). The one shown reads the store.
  Text& menuCounter = text(e, &s, "Coins", rect(1, 0, -110, 45, 180, 40), "0", 28);
  controller.totalcash_car_selection = menuCounter;
  menuCounter.gameObject().setActive(false);
  image(e, &s, "BalanceCoin", rect(1, 0, -200, 45, 36, 36), "coin");
  text(e, &s, "Balance", rect(1, 0, -100, 45, 150, 40), "0", 28).gameObject().add<StoredBalance>();

  Image& properties = image(e, &s, "Properties", rect(0, 0.5f, 230, 0, 280, 320), "");
  text(e, &properties.gameObject(), "Name", rect(0.5f, 0, 0, -24, 280, 40), "", 30);
  garage.carProperties = properties;
  buildStatBars(e, properties.gameObject(), garage);

  garage.carpriceobjet =
      image(e, &s, "PriceTag", rect(1, 0.5f, -170, -60, 240, 60), "coin_tag").gameObject();
  garage.CarPrice = text(e, &s, "Price", rect(1, 0.5f, -170, -60, 220, 50), "", 30);

  garage.selectbg = image(e, &s, "SelectBackground", rect(0.5f, 1, 0, -60, 280, 84), "button_glow",
                          {0.3f, 0.8f, 0.4f, 0.5f})
                        .gameObject();
  Button& select = button(e, &s, "SelectButton", rect(0.5f, 1, 0, -60, 260, 70), "SELECT",
                          call(garage, [](CarSelection& g) { g.SelectedCar(); }));
  // On to the modes once a car is chosen.
  select.onClick.push_back(call(controller, [](MenuController& m) { m.SetScreens(kModeScreen); }));
  garage.select = select;
  garage.selectbtn = select.gameObject();

  Button& buy = button(e, &s, "BuyButton", rect(0.5f, 1, 0, -60, 260, 70), "BUY",
                       call(garage, [](CarSelection& g) { g.PurchaseCar(); }));
  buy.gameObject().add<TweenAnimation>();
  buy.gameObject().add<ShineEffect>();
  garage.buy = buy;
  garage.buybtn = buy.gameObject();

  button(e, &s, "PrevButton", rect(0, 0.5f, 40, 0, 64, 96), "<",
         call(garage, [](CarSelection& g) { g.PrevCar(); }));
  button(e, &s, "NextButton", rect(1, 0.5f, -40, 0, 64, 96), ">",
         call(garage, [](CarSelection& g) { g.NextCar(); }));
  button(e, &s, "WatchVideoButton", rect(1, 1, -130, -60, 220, 64),
         fmt::format("+{} coins", gameSettings().numbers.garageAdCoins),
         call(garage, [](CarSelection& g) { g.WatchVideo_Call(); }));
  garage.TotalCash = text(e, &s, "Wallet", rect(0, 1, 130, -60, 220, 50), "0", 28);
  garage.TotalCash->gameObject().setActive(false);  // see "Balance" above

  Panel& broke = panel(e, &s, "NotEnoughCoins", rect(0.5f, 0.5f, 0, 0, 520, 160),
                       {0.35f, 0.08f, 0.08f, 0.95f});
  text(e, &broke.gameObject(), "Message", fill(), "Not enough coins!", 34);
  broke.gameObject().setActive(false);
  garage.notEnoughCash = broke.gameObject();
  return s;
}

}  // namespace curbside::menu
