// Labels that size themselves to their text.
#pragma once
#include "toolkit/window_registry.h"

namespace tk {

// The font size a control is drawn with (its own, else the toolkit default).
int FontSizeOf(const ControlDef& def);

// A label without a fixed size follows its text.
bool LabelIsAutosized(const ControlDef& def);
// The size of an autosized label showing `text` in `font`.
SIZE AutosizedLabelSize(const ControlDef& def, HFONT font, const std::string& text, bool atDefinition);
// Resizes an autosized label to the value it shows now (set after its definition).
void FitLabelToText(const Control& label);

}  // namespace tk
