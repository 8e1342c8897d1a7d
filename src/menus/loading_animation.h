// A loading bar that fills itself in steps of 0.001, one per tick, from the moment it is
// shown; the level screen's load waits on its fill. Can also count a percentage text.
#pragma once

#include "engine/component.h"

namespace curbside {

class Image;
class Text;

class LoadingAnimation : public Component {
  CURBSIDE_COMPONENT(LoadingAnimation)
 public:
  Ref<Image> loadingBar;
  Ref<Text> loadingText;

  void onEnable() override;
  /// One fill step of the bar.
  void LoadNextScene();
  /// One percentage step: "1%" up to "100%".
  void ShowText();
  void reflect(Reflector& r) override;

 private:
  int num = 0;
};

}  // namespace curbside
