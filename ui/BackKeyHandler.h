#pragma once
// Escape on the desktop and a phone's back key: they close the topmost open panel (see
// BackKeyPanel); with none open during play they pause it under the pause panel; anywhere else
// (the home screen, a result screen, between screens) they do nothing. It sits on the game
// scene's interface.

#include "platform/core/Component.h"

namespace flingblade {

class BackKeyHandler : public engine::Component {
 public:
  enum class Outcome { ClosedPanel, Paused, Nothing };

  // One press of the key, as the frame's key events bring it.
  static Outcome Press();
  static bool IsBackKey(int key);

  void Update() override;
};

}  // namespace flingblade
