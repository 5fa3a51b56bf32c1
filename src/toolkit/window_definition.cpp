// Defining windows and their controls by name.
#include "toolkit/window_definition.h"

#include "toolkit/fonts.h"
#include "toolkit/hot_keys.h"
#include "toolkit/labels.h"
#include "toolkit/picture.h"
#include "toolkit/toolkit_state.h"
#include "toolkit/window_procedure.h"
#include "toolkit/window_registry.h"

namespace tk {

namespace {

// The first control of each window gets 101, the second 102, and so on.
constexpr int kFirstControlId = 101;  // clear of IDOK and IDCANCEL
// Neither style has WS_VISIBLE, so a defined window stays hidden here.
constexpr DWORD kFramedStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD kFramelessStyle = WS_POPUP;
constexpr char kCreationFailed[] = "Window Creation Failed!";

// Non-null only inside the bracket, and it points into AllWindows.
Window* g_defining = nullptr;  // the window between _DEFINE...WINDOW and _ENDWINDOW

// The box has no owner; the process then ends with exit code 0, a failure included.
[[noreturn]] void FailAndEnd(const char* message) {
  MessageBoxA(nullptr, message, "Error!", MB_ICONEXCLAMATION | MB_OK);
  ExitProcess(0);
}

// The background brush uses the button-face system colour, given as the colour index plus one as
// window classes require. A failed registration ends the process.
void RegisterWindowClassOnce() {
  static bool registered = false;
  if (registered) return;
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = ToolkitWindowProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = kToolkitWindowClass;
  if (!RegisterClassExA(&wc)) FailAndEnd("Window Registration Failed!");
  registered = true;
}

// Called once per icon size. The size comes from the system metrics, so the large and small icons
// are loaded separately.
HICON LoadWindowIcon(const std::string& name, int size) {
  // The resource first (names are not case-sensitive), then a file of that
  // name, then the system's standard application icon.
  auto icon = static_cast<HICON>(
      LoadImageA(GetModuleHandleA(nullptr), name.c_str(), IMAGE_ICON, size, size, 0));
  if (!icon)
    icon = static_cast<HICON>(LoadImageA(nullptr, name.c_str(), IMAGE_ICON, size, size, LR_LOADFROMFILE));
  if (!icon) icon = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
  return icon;
}

// The Window is added to AllWindows before its HWND exists. It lives on the heap, so w stays valid
// after the move and reaches the window procedure as the creation parameter.
void DefineWindow(const WindowDef& def, bool modal, HWND owner) {
  RegisterWindowClassOnce();
  auto window = std::make_unique<Window>();
  window->def = def;
  window->modal = modal;
  window->owner = owner;
  // A brush is made only when the definition names a background colour.
  if (def.backColor) window->backBrush.reset(CreateSolidBrush(def.backColor->ToColorRef()));
  Window* w = window.get();
  AllWindows().push_back(std::move(window));

  const HWND hwnd = CreateWindowExA(0, kToolkitWindowClass, def.title.c_str(),
                                    def.framed ? kFramedStyle : kFramelessStyle, def.col, def.row,
                                    def.width, def.height, owner, nullptr, GetModuleHandleA(nullptr), w);
  if (!hwnd) FailAndEnd(kCreationFailed);
  if (!def.icon.empty()) {
    SendMessageA(hwnd, WM_SETICON, ICON_BIG,
                 reinterpret_cast<LPARAM>(LoadWindowIcon(def.icon, GetSystemMetrics(SM_CXICON))));
    SendMessageA(hwnd, WM_SETICON, ICON_SMALL,
                 reinterpret_cast<LPARAM>(LoadWindowIcon(def.icon, GetSystemMetrics(SM_CXSMICON))));
  }
  // Set last: the controls, hot keys and drawings that follow go to this window.
  g_defining = w;
}

// Adding anything outside the bracket shows the creation failure box and ends the process.
Window& Defining() {
  if (!g_defining) FailAndEnd(kCreationFailed);
  return *g_defining;
}

// An empty font name means the toolkit's default font; the size comes from FontSizeOf in both
// cases.
HFONT FontFor(const ControlDef& def) {
  const bool ownFont = !def.fontName.empty();
  return SharedPointFont(ownFont ? def.fontName : DefaultFontName(), FontSizeOf(def), def.bold);
}

// The id comes from the count before the push: the third control of a window gets 103. The control
// is listed before its HWND exists and uses w.hwnd as its parent.
Control& AddControl(const ControlDef& def, ControlKind kind, const char* windowClass, DWORD style,
                    int width, int height) {
  Window& w = Defining();
  auto control = std::make_unique<Control>();
  control->def = def;
  control->kind = kind;
  control->id = kFirstControlId + static_cast<int>(w.controls.size());
  // Only labels get a background brush of their own.
  if (def.backColor && kind == ControlKind::Label)
    control->backBrush.reset(CreateSolidBrush(def.backColor->ToColorRef()));
  Control& c = *control;
  w.controls.push_back(std::move(control));

  // For an image, def.text names the picture. The bitmap is set through STM_SETIMAGE afterwards,
  // so the static gets no text.
  const char* text = kind == ControlKind::Image ? "" : def.text.c_str();
  c.hwnd = CreateWindowExA(0, windowClass, text, WS_CHILD | WS_VISIBLE | style, def.col, def.row,
                           width, height, w.hwnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.id)),
                           GetModuleHandleA(nullptr), nullptr);
  if (!c.hwnd) FailAndEnd(kCreationFailed);
  if (kind != ControlKind::Image) {
    c.font = FontFor(def);
    // FALSE: the control is not redrawn now; it is shown with its first paint.
    SendMessageA(c.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(c.font), FALSE);
  }
  return c;
}

}  // namespace

void _DEFINEWINDOW(const WindowDef& def) { DefineWindow(def, false, nullptr); }

// An owner name that matches no window gives a modal window with no owner, not an error.
void _DEFINEMODALWINDOW(const WindowDef& def, const std::string& ownerName) {
  Window* owner = FindWindowNamed(ownerName);
  DefineWindow(def, true, owner ? owner->hwnd : nullptr);
}

void _DEFINEIMAGE(const ControlDef& def) {
  Control& c = AddControl(def, ControlKind::Image, "STATIC", SS_BITMAP, def.width, def.height);
  // A bitmap static sizes itself to its picture, which has the control's own size.
  c.picture.reset(MakeFittedPicture(def.text, def.width, def.height));
  // c.picture keeps the bitmap for as long as the control holds it.
  SendMessageA(c.hwnd, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(c.picture.get()));
}

void _DEFINEOWNERBUTTON(const ControlDef& def) {
  AddControl(def, ControlKind::OwnerButton, "BUTTON", BS_OWNERDRAW | WS_TABSTOP, def.width, def.height);
}

void _DEFINEBUTTON(const ControlDef& def) {
  AddControl(def, ControlKind::PushButton, "BUTTON", BS_PUSHBUTTON | WS_TABSTOP, def.width, def.height);
}

// An autosized label is measured with the font it will get, before creation.
void _DEFINELABEL(const ControlDef& def) {
  // Made at the size of its text: a label sized afterwards would be laid out twice.
  const SIZE size = LabelIsAutosized(def) ? AutosizedLabelSize(def, FontFor(def), def.text, true)
                                          : SIZE{def.width, def.height};
  AddControl(def, ControlKind::Label, "STATIC", SS_LEFT, size.cx, size.cy);
}

void _DEFINECHECKBOX(const ControlDef& def) {
  Control& c = AddControl(def, ControlKind::CheckBox, "BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP, def.width,
                          def.height);
  // The starting tick comes from the definition.
  SendMessageA(c.hwnd, BM_SETCHECK, def.checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void _DEFINETEXTBOX(const ControlDef& def) {
  Control& c = AddControl(def, ControlKind::TextBox, "EDIT", WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP,
                          def.width, def.height);
  // After the starting text: the limit binds typing only.
  if (def.maxLength > 0) SendMessageA(c.hwnd, EM_LIMITTEXT, static_cast<WPARAM>(def.maxLength), 0);
}

// The hot key is registered on the window being defined under a fresh id, and is kept in that
// window's list.
void _DEFINEHOTKEY(UINT modifiers, UINT virtualKey, std::function<void()> action) {
  Window& w = Defining();
  HotKey k{modifiers, virtualKey, NewHotKeyId(), std::move(action)};
  RegisterHotKey(w.hwnd, k.id, k.modifiers, k.virtualKey);  // at once, while still hidden
  w.hotKeys.push_back(std::move(k));
}

// Nothing is drawn here: the shape is only recorded in the defining window's drawing list.
void DRAWROUNDRECT(RECT bounds, int cornerWidth, int cornerHeight, Rgb outline, Rgb fill) {
  Defining().drawings.push_back(RoundRectDrawing{bounds, cornerWidth, cornerHeight, outline, fill});
}

// Until the next window is defined, adding a control ends the process through Defining.
void _ENDWINDOW() { g_defining = nullptr; }

}  // namespace tk
