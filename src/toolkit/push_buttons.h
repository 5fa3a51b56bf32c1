// The default-button mark of push buttons.
#pragma once
#include "toolkit/window_registry.h"

namespace tk {

// Every push button of the window gets the plain mark, then this one the default mark.
void MarkDefaultButton(Window& window, Control& button);

}  // namespace tk
