// Labels that size themselves to their text.
#pragma once
#include "toolkit/window_registry.h"

namespace tk {

// The font size a control is drawn with (its own, else the toolkit default).
int FontSizeOf(const ControlDef& def);

// A label without a fixed size follows its text.
bool LabelIsAutosized(const ControlDef& def);
SIZE AutosizedLabelSize(const Control& label, bool atDefinition);
void FitLabelToText(const Control& label, bool atDefinition);

}  // namespace tk
