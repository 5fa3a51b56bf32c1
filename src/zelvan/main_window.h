// The main window Win1 and its 19 controls.
#pragma once
#include <functional>
#include <string>

#include "toolkit/colour.h"

// The font face of the launcher's own texts: the main window's and the
// question's.
inline constexpr char kLauncherFontFace[] = "calibri";

// The names by which the launcher's routines address the window and the
// controls they change or read.
inline constexpr char kMainWindow[] = "Win1";
inline constexpr char kConnectButton[] = "button1";
inline constexpr char kCodeLabel[] = "labklijent";
inline constexpr char kReconnectBox[] = "checkreconnect";
inline constexpr char kComputerLine[] = "sistem1";
inline constexpr char kUserLine[] = "sistem2";
inline constexpr char kSystemLine[] = "sistem3";
inline constexpr char kAddressLine[] = "sistem4";
inline constexpr char kInternetLine[] = "sistem5";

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
