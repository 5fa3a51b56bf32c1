// Labels that size themselves to their text.
#include "toolkit/labels.h"

#include <uxtheme.h>

#include "toolkit/label_size.h"
#include "toolkit/toolkit_state.h"

namespace tk {

int FontSizeOf(const ControlDef& def) {
  // A size counts only when the control also names a font: size 14 without a font name gives
  // DefaultFontSize().
  return !def.fontName.empty() && def.fontSize > 0 ? def.fontSize : DefaultFontSize();
}

// Width 0, height 0 and no wrapping; one fixed dimension keeps the label at its defined size.
bool LabelIsAutosized(const ControlDef& def) { return def.width == 0 && def.height == 0 && !def.wrap; }

SIZE AutosizedLabelSize(const ControlDef& def, HFONT font, const std::string& text, bool atDefinition) {
  return SIZE{LabelWidth(font, text, def.bold, IsAppThemed() != FALSE), LabelHeight(FontSizeOf(def), atDefinition)};
}

void FitLabelToText(const Control& label) {
  if (!LabelIsAutosized(label.def)) return;
  char text[1024];
  // Reads back at most 1023 characters; n is the number copied. Passing false makes every later
  // fit use the + 16 height.
  const int n = GetWindowTextA(label.hwnd, text, sizeof text);
  SIZE s = AutosizedLabelSize(label.def, label.font, std::string(text, static_cast<size_t>(n)), false);
  SetWindowPos(label.hwnd, nullptr, 0, 0, s.cx, s.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace tk
