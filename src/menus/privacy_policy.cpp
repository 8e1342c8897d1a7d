/*
 * Runs the start-up as a chain of delayed steps: start() waits before LoadingMenu(), which asks
 * for consent or goes straight on, and OnCloseButton() waits again before OnClosefun() begins the
 * scene load. StartLoad() sets the load handle that update() reads to move the bar.
 */
#include "menus/privacy_policy.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/ui/widgets.h"
#include "storage/pref_keys.h"

namespace curbside {

namespace {
void show(Ref<GameObject>& o, bool on) {
  if (GameObject* g = o.get()) g->setActive(on);
}
}  // namespace

void privacyPolicy::start() {
  show(loadingPanel, true);
  invoke("LoadingMenu", 5);
}

void privacyPolicy::LoadingMenu() {
  // With consent stored the player sees no question, but both waits still run: 5 before this check
  // and 5 more in OnCloseButton().
  if (prefs().GetInt(keys::kPrivacy) == 1) {
    show(PrivacyPanel, false);
    show(loadingPanel, true);
    OnCloseButton();
  } else {
    show(loadingPanel, false);
    show(PrivacyPanel, true);
  }
}

void privacyPolicy::OnAgreeButton() {
  OnCloseButton();
  if (prefs().GetInt(keys::kPrivacy) == 0) prefs().SetInt(keys::kPrivacy, 1);
}

void privacyPolicy::OnCloseButton() {
  show(loadingPanel, true);
  // The flag is not reset, so repeated presses, or agree followed by close, schedule one load.
  if (closeScheduled_) return;
  closeScheduled_ = true;
  invoke("OnClosefun", 5);
}

void privacyPolicy::OnClosefun() { startRoutine(StartLoad()); }

Routine privacyPolicy::StartLoad() {
  show(loadingPanel, true);
  loadingOperation_ = engine().loadSceneAsync(sceneToLoad);
  isProgressRun = true;
  while (!loadingOperation_->isDone()) co_await nextFrame();
  show(loadingPanel, false);
}

void privacyPolicy::update() {
  // isProgressRun is a reflected field, so the handle is checked as well before it is used.
  if (!isProgressRun || !loadingOperation_) return;
  // A held load stops at 0.9: that is the bar's full mark.
  if (Slider* bar = progressBar.get())
    bar->setValue(std::clamp(loadingOperation_->progress() / 0.9f, 0.0f, 1.0f));
}

void privacyPolicy::reflect(Reflector& r) {
  r.field("sceneToLoad", sceneToLoad);
  r.field("loadingPanel", loadingPanel);
  r.field("PrivacyPanel", PrivacyPanel);
  r.field("progressBar", progressBar);
  r.field("isProgressRun", isProgressRun);
  r.field("percentLoaded", percentLoaded);
  r.op("LoadingMenu", this, &privacyPolicy::LoadingMenu);
  r.op("OnAgreeButton", this, &privacyPolicy::OnAgreeButton);
  r.op("OnCloseButton", this, &privacyPolicy::OnCloseButton);
  r.op("OnClosefun", this, &privacyPolicy::OnClosefun);
  // The routine has no arguments to hand over: starting it is all OnClosefun does.
  r.op("StartLoad", this, &privacyPolicy::OnClosefun);
}

}  // namespace curbside
