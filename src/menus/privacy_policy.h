// The start-up screen: a loading panel, the consent panel until the player has agreed once,
// then a background load of the next scene behind a progress bar.
#pragma once

#include <memory>
#include <string>

#include "engine/component.h"

namespace curbside {

class AsyncLoad;
class Slider;
class Text;

class privacyPolicy : public Component {
  CURBSIDE_COMPONENT(privacyPolicy)
 public:
  std::string sceneToLoad;
  Ref<GameObject> loadingPanel;
  Ref<GameObject> PrivacyPanel;
  Ref<Slider> progressBar;
  bool isProgressRun = false;
  Ref<Text> percentLoaded;  ///< left empty: the bar shows the progress

  void start() override;
  void update() override;
  void reflect(Reflector& r) override;

  void LoadingMenu();
  void OnAgreeButton();
  void OnCloseButton();
  void OnClosefun();

  /// The background load, once it has begun (tests, the window).
  const AsyncLoad* loadingOperation() const { return loadingOperation_.get(); }

 private:
  Routine StartLoad();

  std::shared_ptr<AsyncLoad> loadingOperation_;
  // Agree and close stay pressable during the wait; one load of the next scene is enough.
  bool closeScheduled_ = false;
};

}  // namespace curbside
