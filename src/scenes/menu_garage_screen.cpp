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
#include "menus/menu_controller.h"
#include "scenes/content.h"
#include "scenes/menu_screens.h"
#include "scenes/menu_widgets.h"
#include "vehicle/vehicle_builder.h"

namespace curbside::menu {

namespace {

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
  controller.totalcash_car_selection = text(e, &s, "Coins", rect(1, 0, -110, 45, 180, 40), "0", 28);

  Image& properties = image(e, &s, "Properties", rect(0, 0.5f, 170, 0, 280, 320), "");
  text(e, &properties.gameObject(), "Name", rect(0.5f, 0, 0, -24, 280, 40), "", 30);
  garage.carProperties = properties;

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

  Panel& broke = panel(e, &s, "NotEnoughCoins", rect(0.5f, 0.5f, 0, 0, 520, 160),
                       {0.35f, 0.08f, 0.08f, 0.95f});
  text(e, &broke.gameObject(), "Message", fill(), "Not enough coins!", 34);
  broke.gameObject().setActive(false);
  garage.notEnoughCash = broke.gameObject();
  return s;
}

}  // namespace curbside::menu
