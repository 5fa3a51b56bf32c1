// The default-button mark of push buttons.
#include "toolkit/push_buttons.h"

namespace tk {

void MarkDefaultButton(Window& window, Control& button) {
  for (auto& c : window.controls)
    if (c->kind == ControlKind::PushButton && c.get() != &button)
      SendMessageA(c->hwnd, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
  SendMessageA(button.hwnd, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

}  // namespace tk
