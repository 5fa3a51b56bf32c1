// Defining windows and their controls by name. A window is defined between
// _DEFINEWINDOW and _ENDWINDOW; each control definition in between adds a
// control to it, in order (which is also the Tab order of those that take
// the focus). Afterwards windows and controls are reached by their names.
#pragma once
#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "toolkit/colour.h"

namespace tk {

struct WindowDef {
  std::string name;
  std::string title;
  int col = 0, row = 0;              // outer top-left, screen coordinates
  int width = 0, height = 0;         // outer size
  std::string icon;                  // icon resource (or file) name
  bool framed = true;                // caption, system menu, minimize box, fixed frame
  std::optional<Rgb> backColor;      // default: the system's button face
  std::function<void()> onInit;      // once, when activation has painted the window
  std::function<bool()> onInteractiveClose;  // false keeps the window open
};

struct ControlDef {
  std::string name;
  int col = 0, row = 0;              // client coordinates of the window
  int width = 0, height = 0;         // labels: 0 x 0 means autosize
  std::string text;                  // caption / value; the picture name for images
  std::string fontName;              // empty: the window's, else the toolkit default
  int fontSize = 0;
  bool bold = false;
  std::optional<Rgb> fontColor;
  std::optional<Rgb> backColor;      // owner-drawn button: its face
  bool checked = false;              // check box
  bool wrap = false;                 // label: words wrapped inside a fixed size
  int maxLength = 0;                 // text box: most characters typed (0: the system's)
  std::function<void()> action;      // buttons
};

// A control definition with its place, size and text; the rest as default.
inline ControlDef ControlAt(const std::string& name, int col, int row, int width, int height,
                            const std::string& text) {
  ControlDef d;
  d.name = name;
  d.col = col;
  d.row = row;
  d.width = width;
  d.height = height;
  d.text = text;
  return d;
}

void _DEFINEWINDOW(const WindowDef& def);
void _DEFINEMODALWINDOW(const WindowDef& def, const std::string& ownerName);
void _DEFINEIMAGE(const ControlDef& def);
void _DEFINEOWNERBUTTON(const ControlDef& def);
void _DEFINEBUTTON(const ControlDef& def);
void _DEFINELABEL(const ControlDef& def);
void _DEFINECHECKBOX(const ControlDef& def);
// A one-line text field holding def.text; a longer starting text than
// def.maxLength is still shown whole. Enter in it moves the focus to the
// next tab stop when it is not empty.
void _DEFINETEXTBOX(const ControlDef& def);
// A system hot key of the window being defined; its action runs only while
// that window is the active window.
void _DEFINEHOTKEY(UINT modifiers, UINT virtualKey, std::function<void()> action);
// A rounded rectangle drawn on the window being defined, on every paint.
void DRAWROUNDRECT(RECT bounds, int cornerWidth, int cornerHeight, Rgb outline, Rgb fill);
void _ENDWINDOW();

}  // namespace tk
