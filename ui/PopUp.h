#pragma once
// A modal panel over a dark backdrop with a one-shot confirm callback. Its fades run in real
// time. While it is shown the button that opened it is disabled and the banner ad is hidden.

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIEvent.h"
#include "ui/UIButton.h"

namespace flingblade {

class PopUp : public engine::Component {
 public:
  engine::Handle<engine::ui::Image> bg;
  engine::Handle<engine::ui::CanvasGroup> content;
  engine::Handle<engine::ui::Text> txtContent;
  engine::Handle<UIButton> callButton;
  engine::Handle<UIButton> yesButton;
  engine::ui::UIEvent<> onShown;

  virtual void Show();
  virtual void Hide();
  void SetContent(const std::string& text);
  void SetCallback(std::function<void()> callback) { onYesCallback = std::move(callback); }
  // Runs the stored callback once; nothing when none is stored.
  void OnCallback();

 protected:
  std::function<void()> onYesCallback;
};

}  // namespace flingblade
