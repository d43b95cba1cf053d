#pragma once
// A panel that the back key closes: Escape on the desktop, the back key of a phone. A panel takes
// part by carrying this component, with the canvas group that shows it and what closing it does,
// in its template:
//   {"type": "BackKeyPanel", "group": {"ref": "shopUI"},
//    "onBack": [{"target": {"ref": "ui"}, "component": "GameUIController", "method": "HideShop"}]}
// or from code (AddComponent<BackKeyPanel>(), set group, onBack.AddListener(...)). It may sit on
// the panel or anywhere else (a prefab's panel is given one by the template that places it). It
// counts as open while its object is active and its group is visible (alpha above 0), also while
// it fades in or out. Of the open panels the key closes the one whose group is drawn on top.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UIEvent.h"

namespace flingblade {

class BackKeyPanel : public engine::Component {
 public:
  engine::Handle<engine::ui::CanvasGroup> group;
  engine::ui::UIEvent<> onBack;

  bool IsOpen() const;
  // The open panel whose group is drawn over every other open one (the highest canvas sorting
  // order, then the last in the scenes' order); null when none is open.
  static BackKeyPanel* Topmost();
};

}  // namespace flingblade
