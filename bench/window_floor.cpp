// The floor of the start-up benchmark: zelvan.exe's main window and nothing
// else, written out with plain Win32 calls (no toolkit, none of the
// launcher's code). The same 19 controls with their classes, styles, places,
// sizes, texts, fonts and colours, the same resources (manifest, icon,
// bitmaps), created at (10, 10), centred, shown and painted. No settings
// file, no probe, no question: what the window itself costs to start.
#include <windows.h>
#include <uxtheme.h>

namespace {

constexpr char kClassName[] = "ZelvanBenchWindowFloor";
constexpr char kCaption[] = "Zelvan";
// kCreatedAt is only the creation point; the window is moved to the centre of the screen before it
// is shown.
constexpr int kOuterWidth = 420, kOuterHeight = 350, kCreatedAt = 10;
constexpr DWORD kFrameStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr char kFontFace[] = "calibri";
constexpr COLORREF kLabelColour = RGB(150, 150, 150);
constexpr COLORREF kCheckBoxColour = RGB(0, 0, 0);
constexpr COLORREF kButtonFace = RGB(30, 30, 30);
// The pressed face is one step darker than the normal one.
constexpr COLORREF kButtonPressedFace = RGB(29, 29, 29);
constexpr COLORREF kButtonText = RGB(250, 250, 250);
// Control ids run from 101 in kControls order; ControlColour subtracts this to find the entry
// again.
constexpr int kFirstControlId = 101;

// Image and Label become STATIC windows, OwnerButton and CheckBox become BUTTON windows.
enum class Kind { Image, OwnerButton, Label, CheckBox };

struct Control {
  Kind kind;
  int col, row, width, height;  // labels: 0 x 0, sized to their text
  const char* text;             // images: the bitmap resource
  int points;                   // font size; 0 for images
  // bold alone chooses the font (12-point bold or 10-point normal); points only sets the label
  // height.
  bool bold;
};

// In the order of definition, which is also the Tab order.
const Control kControls[] = {
    {Kind::Image, 0, 0, 420, 80, "orvek", 0, false},
    {Kind::OwnerButton, 100, 100, 200, 60, "Klikni za spajanje", 12, true},
    {Kind::Image, 0, 180, 420, 1, "crta", 0, false},
    {Kind::Label, 30, 190, 0, 0, "Klijent:", 12, true},
    {Kind::Label, 120, 190, 0, 0, "", 12, true},
    {Kind::Label, 30, 215, 0, 0, "Reconnect:", 12, true},
    {Kind::CheckBox, 120, 211, 20, 28, "", 10, false},
    {Kind::Label, 30, 240, 0, 0, "Internet:", 12, true},
    {Kind::Label, 120, 240, 0, 0, "", 12, true},
    {Kind::Label, 170, 240, 0, 0, "", 12, true},
    {Kind::Label, 190, 190, 0, 0, "Računalo:", 12, true},
    {Kind::Label, 260, 190, 0, 0, "", 12, true},
    {Kind::Label, 190, 215, 0, 0, "Korisnik:", 12, true},
    {Kind::Label, 260, 215, 0, 0, "", 12, true},
    {Kind::Label, 190, 240, 0, 0, "OS:", 12, true},
    {Kind::Label, 260, 240, 0, 0, "", 12, true},
    {Kind::Label, 190, 265, 0, 0, "Adresa:", 12, true},
    {Kind::Label, 260, 265, 0, 0, "", 12, true},
    {Kind::Label, 327, 293, 0, 0, "verzija 1.9", 10, false},
};
constexpr int kControlCount = sizeof kControls / sizeof kControls[0];

// Created once in WinMain before any control and kept for the life of the program; WM_SETFONT,
// LabelSize and PaintButton use them.
HFONT g_bold12, g_normal10;

HFONT CreatePointFont(int points, bool bold, int dotsPerInch) {
  // A negative height asks for the character height in pixels; 12 points at 96 dpi gives
  // MulDiv(12, 96, 72) = 16.
  const int height = MulDiv(points, dotsPerInch, 72);
  return CreateFontA(-height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                     kFontFace);
}

HFONT FontOf(const Control& c) { return c.bold ? g_bold12 : g_normal10; }

// The text's width in its font (one blank more when bold under a visual
// theme); the height is the point size plus 16, plus 12 below 12 points.
SIZE LabelSize(const Control& c) {
  // 12 points gives a height of 28, 10 points gives 22; an empty text keeps width 0 and skips the
  // measuring.
  SIZE size{0, c.points + (c.points < 12 ? 12 : 16)};
  if (!*c.text) return size;
  HDC screen = GetDC(nullptr);
  HGDIOBJ old = SelectObject(screen, FontOf(c));
  RECT r{0, 0, 0, 0};
  // DT_CALCRECT only measures: r.right grows to the width of the single line, and nothing is
  // drawn.
  DrawTextA(screen, c.text, -1, &r, DT_CALCRECT | DT_SINGLELINE);
  size.cx = r.right - r.left;
  if (c.bold && IsAppThemed()) {
    SIZE blank{};
    GetTextExtentPoint32A(screen, " ", 1, &blank);
    size.cx += blank.cx;
  }
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
  return size;
}

// A picture of the control's size in the button-face colour with the
// bitmap scaled into it, aspect ratio kept, centred.
HBITMAP FittedPicture(const char* name, int W, int H) {
  // A missing resource returns null, and the control is left without a picture.
  auto source = static_cast<HBITMAP>(
      LoadImageA(GetModuleHandleA(nullptr), name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  if (!source) return nullptr;
  BITMAP info{};
  GetObjectA(source, sizeof info, &info);
  const int w = info.bmWidth, h = info.bmHeight;
  // Fits the height first and narrows only if too wide; a 200 x 50 bitmap in 420 x 80 is drawn at
  // 320 x 80 with 50 pixels free on each side.
  int drawnWidth = (w * H) / h, drawnHeight = H;
  if (W < drawnWidth) {
    drawnWidth = W;
    drawnHeight = (h * W) / w;
  }

  HDC screen = GetDC(nullptr);
  HBITMAP picture = CreateCompatibleBitmap(screen, W, H);
  HDC target = CreateCompatibleDC(screen), from = CreateCompatibleDC(screen);
  HGDIOBJ oldTarget = SelectObject(target, picture), oldFrom = SelectObject(from, source);
  RECT all{0, 0, W, H};
  // The fill keeps the free margins the same colour as the window background.
  FillRect(target, &all, GetSysColorBrush(COLOR_BTNFACE));
  SetStretchBltMode(target, COLORONCOLOR);
  StretchBlt(target, (W - drawnWidth) / 2, (H - drawnHeight) / 2, drawnWidth, drawnHeight, from, 0, 0, w, h,
             SRCCOPY);
  // Both bitmaps are deselected before the DCs are deleted; the source is freed, the picture goes
  // to the caller.
  SelectObject(target, oldTarget);
  SelectObject(from, oldFrom);
  DeleteDC(target);
  DeleteDC(from);
  ReleaseDC(nullptr, screen);
  DeleteObject(source);
  return picture;
}

HWND CreateControl(HWND parent, int index) {
  const Control& c = kControls[index];
  const char* windowClass = c.kind == Kind::Image || c.kind == Kind::Label ? "STATIC" : "BUTTON";
  DWORD style = WS_CHILD | WS_VISIBLE;
  if (c.kind == Kind::Image) style |= SS_BITMAP;
  if (c.kind == Kind::OwnerButton) style |= BS_OWNERDRAW | WS_TABSTOP;
  if (c.kind == Kind::Label) style |= SS_LEFT;
  if (c.kind == Kind::CheckBox) style |= BS_AUTOCHECKBOX | WS_TABSTOP;
  SIZE size{c.width, c.height};
  // Labels ignore the table's 0 x 0 and take their measured size.
  if (c.kind == Kind::Label) size = LabelSize(c);

  // For a child window the hMenu argument carries the control id.
  const auto id = reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstControlId + index));
  // For images the text field names the bitmap resource, so the window text stays empty.
  const char* text = c.kind == Kind::Image ? "" : c.text;
  HWND hwnd = CreateWindowExA(0, windowClass, text, style, c.col, c.row, size.cx, size.cy, parent, id,
                              GetModuleHandleA(nullptr), nullptr);
  if (!hwnd) return nullptr;
  if (c.kind == Kind::Image) {
    HBITMAP picture = FittedPicture(c.text, c.width, c.height);
    // The picture is handed to the control and not kept here.
    SendMessageA(hwnd, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture));
  } else {
    // No immediate redraw; the controls are painted when the main window is shown.
    SendMessageA(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(c)), FALSE);
  }
  // The check box starts checked.
  if (c.kind == Kind::CheckBox) SendMessageA(hwnd, BM_SETCHECK, BST_CHECKED, 0);
  return hwnd;
}

// The big button: a flat two-tone edge (a black frame outside it while
// focused), the dark face, the centred caption, the focus rectangle.
void PaintButton(const DRAWITEMSTRUCT& item) {
  HDC dc = item.hDC;
  const bool focused = (item.itemState & ODS_FOCUS) != 0, pressed = (item.itemState & ODS_SELECTED) != 0;
  RECT edge = item.rcItem;
  if (focused) {
    FrameRect(dc, &edge, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    InflateRect(&edge, -1, -1);
  }
  // Each frame shrinks the rect by one pixel, so the face starts 3 pixels in when focused and 2
  // otherwise.
  FrameRect(dc, &edge, GetSysColorBrush(COLOR_3DDKSHADOW));
  InflateRect(&edge, -1, -1);
  FrameRect(dc, &edge, GetSysColorBrush(COLOR_3DHILIGHT));
  InflateRect(&edge, -1, -1);
  // The brush is made for each paint and deleted right after the fill.
  HBRUSH face = CreateSolidBrush(pressed ? kButtonPressedFace : kButtonFace);
  FillRect(dc, &edge, face);
  DeleteObject(face);

  char caption[256];
  const int length = GetWindowTextA(item.hwndItem, caption, sizeof caption);
  HGDIOBJ old = SelectObject(dc, g_bold12);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, kButtonText);
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  RECT area = edge;
  // A pressed button moves its caption 2 pixels right and 1 down.
  if (pressed) {
    area.left += 2;
    area.top += 1;
  }
  // Centres one text line; with an area 56 pixels high and tmHeight 20 the top moves down 18.
  area.top += ((area.bottom - area.top) - metrics.tmHeight) / 2;
  area.bottom = area.top + metrics.tmHeight;
  DrawTextA(dc, caption, length, &area, DT_CENTER | DT_SINGLELINE | DT_NOCLIP);
  SelectObject(dc, old);
  // The focus rectangle sits 3 pixels inside the item rect, inside the edges.
  if (focused || pressed) {
    RECT focus = item.rcItem;
    InflateRect(&focus, -3, -3);
    DrawFocusRect(dc, &focus);
  }
}

// Maps the control id back to its table entry: check boxes get black text, labels grey, and images
// or ids outside the table the window-text colour; returning the button-face brush paints each
// control's background.
LRESULT ControlColour(HDC dc, HWND control) {
  const int index = GetDlgCtrlID(control) - kFirstControlId;
  const bool known = index >= 0 && index < kControlCount && kControls[index].kind != Kind::Image;
  SetTextColor(dc, !known ? GetSysColor(COLOR_WINDOWTEXT)
                   : kControls[index].kind == Kind::CheckBox ? kCheckBoxColour : kLabelColour);
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
}

LRESULT CALLBACK WindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CTLCOLORSTATIC:
      return ControlColour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    // TRUE reports that the item was drawn here.
    case WM_DRAWITEM: PaintButton(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam)); return TRUE;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcA(hwnd, message, wParam, lParam);
  }
}

// Loads the icon at the system size for the given metric, so the big and small icons each come at
// their own size.
HICON LoadProgramIcon(int metric) {
  const int size = GetSystemMetrics(metric);
  return static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), "ok", IMAGE_ICON, size, size, 0));
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = WindowProcedure;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = kClassName;
  if (!RegisterClassExA(&wc)) return 1;

  HWND hwnd = CreateWindowExA(0, kClassName, kCaption, kFrameStyle, kCreatedAt, kCreatedAt, kOuterWidth,
                              kOuterHeight, nullptr, nullptr, instance, nullptr);
  if (!hwnd) return 1;
  SendMessageA(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(LoadProgramIcon(SM_CXICON)));
  SendMessageA(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(LoadProgramIcon(SM_CXSMICON)));

  HDC screen = GetDC(nullptr);
  // Vertical dots per inch of the screen, which turn point sizes into pixel heights.
  const int dotsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  // The fonts must exist before CreateControl, which measures labels with them.
  g_bold12 = CreatePointFont(12, true, dotsPerInch);
  g_normal10 = CreatePointFont(10, false, dotsPerInch);
  for (int i = 0; i < kControlCount; ++i)
    if (!CreateControl(hwnd, i)) return 1;

  // Centred by outer size; a 1920 x 1080 screen gives (750, 365).
  SetWindowPos(hwnd, nullptr, (GetSystemMetrics(SM_CXSCREEN) - kOuterWidth) / 2,
               (GetSystemMetrics(SM_CYSCREEN) - kOuterHeight) / 2, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(hwnd, SW_SHOWNORMAL);
  UpdateWindow(hwnd);

  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    // IsDialogMessageA handles Tab among the WS_TABSTOP controls, and any message it takes is not
    // dispatched again.
    if (IsDialogMessageA(hwnd, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return static_cast<int>(msg.wParam);
}
