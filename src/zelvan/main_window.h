// The main window Win1 and its 19 controls.
#pragma once
#include <functional>
#include <string>

#include "toolkit/colour.h"

// Layout constants the start routine sets before it defines the window.
struct MainWindowLayout {
  std::string versionText;
  int leftColumn;
  tk::Rgb labelColour;
  tk::Rgb checkBoxColour;
  std::string fontFace;
};

struct MainWindowEvents {
  std::function<void()> onInit;
  std::function<void()> onF9;
  std::function<void()> onButton;
  std::function<bool()> onInteractiveClose;
};

// Defines Win1 (created at (10, 10), not yet shown) with its hot key F9 and
// its controls in definition order, which is also their Tab order.
void DefineMainWindow(const MainWindowLayout& layout, const MainWindowEvents& events);
