// The main window Win1 and its 19 controls.
#include "zelvan/main_window.h"

#include <windows.h>

#include "toolkit/window_definition.h"
#include "zelvan/connect_text.h"
#include "zelvan/launcher_state.h"

namespace {

// The logo and the separator line both span the full outer width of 420.
constexpr int kOuterWidth = 420, kOuterHeight = 350;
constexpr int kCreatedAt = 10;
const tk::Rgb kButtonFace{30, 30, 30};
const tk::Rgb kButtonText{250, 250, 250};
constexpr int kLabelFontSize = 12;
constexpr int kSmallFontSize = 10;

// The label rows start 10 below the separator line and are 25 apart.
constexpr int kSeparatorRow = 180;
// With the separator at 180, the rows come out as 190, 215, 240 and 265.
constexpr int kRow1 = kSeparatorRow + 10, kRow2 = kRow1 + 25, kRow3 = kRow2 + 25, kRow4 = kRow3 + 25;

}  // namespace

// Reads NXX rather than a layout field; left at 0, the right captions would stand at 30, on top of
// the left ones.
void DefineMainWindow(const MainWindowLayout& layout, const MainWindowEvents& events) {
  tk::WindowDef win;
  win.name = kMainWindow;
  win.title = "Zelvan";
  win.col = kCreatedAt;
  win.row = kCreatedAt;
  win.width = kOuterWidth;
  win.height = kOuterHeight;
  win.icon = "ok";
  win.onInit = events.onInit;
  win.onInteractiveClose = events.onInteractiveClose;
  tk::_DEFINEWINDOW(win);

  tk::_DEFINEHOTKEY(0, VK_F9, events.onF9);

  const int left = layout.leftColumn;          // 30
  const int values = left + 90;                // 120
  const int rightCaptions = left + NXX;        // 190 (NXX is set just before)
  const int rightValues = left + NXX + 70;     // 260

  // Every label shares the layout's font face, size 12, bold and the label colour; only name,
  // place and text differ.
  auto label = [&](const char* name, int col, int row, const std::string& text) {
    tk::ControlDef d;
    d.name = name;
    d.col = col;
    d.row = row;
    d.text = text;
    d.fontName = layout.fontFace;
    d.fontSize = kLabelFontSize;
    d.bold = true;
    d.fontColor = layout.labelColour;
    tk::_DEFINELABEL(d);
  };

  tk::ControlDef logo;
  logo.name = "image1";
  logo.width = kOuterWidth;
  logo.height = 80;
  logo.text = "orvek";
  tk::_DEFINEIMAGE(logo);

  // The caption starts as the connect text; ZELVAN later replaces it through kConnectButton.
  tk::ControlDef button;
  button.name = kConnectButton;
  button.col = 100;
  button.row = 100;
  button.width = 200;
  button.height = 60;
  button.text = kConnectCaption;
  button.fontName = layout.fontFace;
  button.fontSize = kLabelFontSize;
  button.bold = true;
  button.backColor = kButtonFace;
  button.fontColor = kButtonText;
  button.action = events.onButton;
  tk::_DEFINEOWNERBUTTON(button);

  tk::ControlDef line;
  line.name = "image2";
  line.row = kSeparatorRow;
  line.width = kOuterWidth;
  line.height = 1;
  line.text = "crta";
  tk::_DEFINEIMAGE(line);

  label("lKlijent", left, kRow1, "Klijent:");
  // Shows CKLIJENT as it stands now, which MAIN has just set to "".
  label(kCodeLabel, values, kRow1, CKLIJENT);
  label("lreconnect", left, kRow2, "Reconnect:");

  tk::ControlDef reconnect;
  reconnect.name = kReconnectBox;
  reconnect.col = values;
  reconnect.row = kRow2 - 4;  // the box stands 4 pixels higher than its row
  reconnect.width = 20;
  reconnect.height = 28;
  reconnect.fontName = layout.fontFace;
  reconnect.fontSize = kSmallFontSize;
  reconnect.fontColor = layout.checkBoxColour;
  // Starts checked; ZELVAN reads this value only when a client code is set.
  reconnect.checked = true;
  tk::_DEFINECHECKBOX(reconnect);

  label("lsistem5", left, kRow3, "Internet:");
  // The value labels start empty and are addressed later by the names in main_window.h.
  label(kInternetLine, values, kRow3, "");
  // Sits at 170 on the third row, between the Internet value at 120 and the right captions at 190.
  label("sistem6", left + 140, kRow3, "");
  label("lsistem1", rightCaptions, kRow1, "Računalo:");
  label(kComputerLine, rightValues, kRow1, "");
  label("lsistem2", rightCaptions, kRow2, "Korisnik:");
  label(kUserLine, rightValues, kRow2, "");
  label("lsistem3", rightCaptions, kRow3, "OS:");
  label(kSystemLine, rightValues, kRow3, "");
  label("lsistem4", rightCaptions, kRow4, "Adresa:");
  label(kAddressLine, rightValues, kRow4, "");

  tk::ControlDef version;
  version.name = "labver";
  version.col = 327;
  // From row 265, this gives 293, at column 327.
  version.row = kRow4 + 30 - 2;  // 2 pixels higher than the row 30 below the last
  version.text = layout.versionText;
  version.fontName = layout.fontFace;
  version.fontSize = kSmallFontSize;
  version.fontColor = layout.labelColour;
  tk::_DEFINELABEL(version);

  tk::_ENDWINDOW();
}
