// Properties and methods of windows and controls, by window and control name.
// An empty control name means the window itself.
#pragma once
#include <string>
#include <variant>

#include "toolkit/colour.h"

namespace tk {

// What GETPROPERTY gives: a logical, a number or a text.
class PropertyValue {
 public:
  PropertyValue(bool v) : value_(v) {}
  PropertyValue(int v) : value_(v) {}
  PropertyValue(std::string v) : value_(std::move(v)) {}
  bool AsLogical() const;
  int AsNumber() const;
  std::string AsText() const;

 private:
  std::variant<bool, int, std::string> value_;
};

// "caption" (buttons: shown at once), "value" (labels: the label follows its text).
void SETPROPERTY(const std::string& window, const std::string& control, const std::string& property,
                 const std::string& value);
// "fontcolor".
void SETPROPERTY(const std::string& window, const std::string& control, const std::string& property,
                 Rgb value);
// Controls: "value" (check box: ticked; labels: the text), "caption".
// Windows: "row", "col" (outer top and left edge, screen coordinates).
PropertyValue GETPROPERTY(const std::string& window, const std::string& control, const std::string& property);

// Windows: "Center" (on the whole primary screen, not activated), "release"
// (a close request of the program's own: no confirmation). Controls:
// "setfocus" (push buttons: plain mark on all, focus, default mark).
void DOMETHOD(const std::string& window, const std::string& control, const std::string& method);

// The window whose control or hot-key action is running ("" when none).
const std::string& THISWINDOW();

}  // namespace tk
