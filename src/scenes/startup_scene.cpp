// The start-up scene: the ad manager's object (it lives for the whole run), the loading panel
// with its progress bar and the consent panel, run by privacyPolicy.
#include "ads/ad_manager_object.h"
#include "menus/privacy_policy.h"
#include "scenes/menu_widgets.h"
#include "scenes/scenes.h"

namespace curbside {

namespace {
// Adjacent literals join into one string, so each piece but the last ends with a space to keep the
// words apart at the joins.
constexpr const char* kPolicyText =
    "Curbside stores your progress, coins and settings on this device. Our advertising "
    "partners may use a device identifier to show you ads and measure them, and we count a "
    "few anonymous game events to improve the game. Tap Agree to accept, or Close to go on "
    "for now; we will ask again next time.";
}  // namespace

// Builds both panels under one canvas first, then the host object whose privacyPolicy component
// takes references to them; the button handlers go on last because they need that component.
void buildStartupScene(Engine& engine) {
  using namespace menu;
  buildAdManagerObject(engine);

  GameObject& canvas = engine.createObject("Canvas");
  canvas.add<Panel>().color = {0.08f, 0.09f, 0.12f, 1};

  // The consent panel comes first so the loading panel draws over it once the player is past.
  Panel& privacy = panel(engine, &canvas, "PrivacyPanel", rect(0.5f, 0.5f, 0, 0, 760, 460),
                         {0.15f, 0.17f, 0.22f, 0.97f});
  text(engine, &privacy.gameObject(), "Title", rect(0.5f, 0, 0, 50, 700, 50), "Privacy Policy", 34);
  text(engine, &privacy.gameObject(), "PrivacyText", rect(0.5f, 0.5f, 0, -20, 680, 240),
       kPolicyText, 22);
  // No handler is passed yet: the policy component it must reach is created further down, so both
  // buttons get their click handlers there.
  Button& agree = button(engine, &privacy.gameObject(), "AgreeButton",
                         rect(0.5f, 1, 130, -60, 220, 64), "Agree", nullptr);
  Button& close = button(engine, &privacy.gameObject(), "CloseButton",
                         rect(0.5f, 1, -130, -60, 220, 64), "Close", nullptr);
  // Left inactive once its children are in place; the policy component receives the panel below.
  privacy.gameObject().setActive(false);

  Panel& loading = panel(engine, &canvas, "LoadingPanel", fill(), {0.08f, 0.09f, 0.12f, 1});
  text(engine, &loading.gameObject(), "Title", rect(0.5f, 0.4f, 0, 0, 600, 80), "CURBSIDE", 64);
  text(engine, &loading.gameObject(), "LoadingText", rect(0.5f, 0.75f, 0, -50, 400, 40),
       "Loading...", 26);
  Slider& progress = slider(engine, &loading.gameObject(), "ProgressBar",
                            rect(0.5f, 0.75f, 0, 0, 700, 24), nullptr);
  // The slider is purely a display here, so the player must not be able to drag it.
  progress.interactable = false;
  // Empty at first; the policy component receives this label below as percentLoaded.
  Text& percent =
      text(engine, &loading.gameObject(), "PercentText", rect(0.5f, 0.75f, 0, 40, 200, 30), "");

  GameObject& host = engine.createObject("PrivacyPolicy");
  auto& policy = host.add<privacyPolicy>();
  // Names an entry of sceneList(), so renaming that scene means changing this text too.
  policy.sceneToLoad = "MainMenu";
  policy.loadingPanel = loading.gameObject();
  policy.PrivacyPanel = privacy.gameObject();
  policy.progressBar = progress;
  policy.percentLoaded = percent;
  agree.onClick.push_back(call(policy, [](privacyPolicy& p) { p.OnAgreeButton(); }));
  close.onClick.push_back(call(policy, [](privacyPolicy& p) { p.OnCloseButton(); }));
}

}  // namespace curbside
