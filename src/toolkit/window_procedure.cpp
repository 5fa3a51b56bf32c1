// The one window procedure of every toolkit window: each message goes to a
// named handler; whatever a handler of the program throws stops here and
// goes to the run-time error handler, never across the Win32 callback.
#include "toolkit/window_procedure.h"

#include "toolkit/activation.h"
#include "toolkit/error_handler.h"
#include "toolkit/hot_keys.h"
#include "toolkit/modal.h"
#include "toolkit/owner_button.h"
#include "toolkit/push_buttons.h"
#include "toolkit/window_registry.h"

namespace tk {

const char kToolkitWindowClass[] = "ZelvanToolkitWindow";

static const Rgb kDefaultButtonFace{30, 30, 30};
static const Rgb kDefaultButtonText{250, 250, 250};

static std::string TextOf(HWND hwnd) {
  std::string text(static_cast<size_t>(GetWindowTextLengthA(hwnd)) + 1, '\0');
  text.resize(static_cast<size_t>(GetWindowTextA(hwnd, &text[0], static_cast<int>(text.size()))));
  return text;
}

// Runs a control's action. The action may release its window, so it is
// copied first and nothing of the window is touched afterwards.
static void RunAction(const std::function<void()>& action) {
  if (!action) return;
  auto copy = action;
  copy();
}

static void PressButton(Window& w, Control& c) {
  EventWindowScope event(w.def.name);
  if (c.kind == ControlKind::PushButton) {
    if (GetFocus() != c.hwnd) SetFocus(c.hwnd);
    MarkDefaultButton(w, c);
  }
  RunAction(c.def.action);
}

// The next tab stop gets the focus, and the default mark when it is a push button.
static void FocusNextTabStop(Window& w, Control& from) {
  HWND next = GetNextDlgTabItem(w.hwnd, from.hwnd, FALSE);
  if (!next) return;
  SetFocus(next);
  Control* c = FindControlOf(w, next);
  if (c && c->kind == ControlKind::PushButton) MarkDefaultButton(w, *c);
}

static void OnCommand(Window& w, WPARAM wParam, LPARAM lParam) {
  const auto from = reinterpret_cast<HWND>(lParam);
  if (from) {
    Control* c = FindControlOf(w, from);
    if (c && HIWORD(wParam) == BN_CLICKED &&
        (c->kind == ControlKind::OwnerButton || c->kind == ControlKind::PushButton))
      PressButton(w, *c);
    return;
  }
  // Enter with no default push button: the dialog keyboard handling sends IDOK.
  if (LOWORD(wParam) == IDOK) {
    Control* focused = FindControlOf(w, GetFocus());
    if (!focused) return;
    if (focused->kind == ControlKind::OwnerButton || focused->kind == ControlKind::PushButton)
      PressButton(w, *focused);
    else if (focused->kind == ControlKind::CheckBox)
      SetFocus(GetNextDlgTabItem(w.hwnd, focused->hwnd, FALSE));
    else if (focused->kind == ControlKind::TextBox && GetWindowTextLengthA(focused->hwnd) > 0)
      FocusNextTabStop(w, *focused);
  }
}

static void OnActivate(Window& w, WPARAM wParam) {
  if (LOWORD(wParam) == WA_INACTIVE) {
    HWND focus = GetFocus();
    if (focus && IsChild(w.hwnd, focus)) w.notedFocus = focus;
    UnregisterAllHotKeys();
  }
}

static void OnSetFocus(Window& w) {
  UnregisterAllHotKeys();
  RegisterHotKeysOf(w);
  if (w.notedFocus && IsWindow(w.notedFocus) && IsChild(w.hwnd, w.notedFocus))
    SetFocus(w.notedFocus);
}

static LRESULT OnControlColour(Window& w, HDC dc, HWND child) {
  Control* c = FindControlOf(w, child);
  if (!c) return 0;
  SetTextColor(dc, c->def.fontColor ? c->def.fontColor->ToColorRef() : GetSysColor(COLOR_WINDOWTEXT));
  if (c->backBrush.get()) {
    SetBkColor(dc, c->def.backColor->ToColorRef());
    return reinterpret_cast<LRESULT>(c->backBrush.get());
  }
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
}

static void OnDrawItem(Window& w, const DRAWITEMSTRUCT& item) {
  Control* c = FindControlOf(w, item.hwndItem);
  if (!c || c->kind != ControlKind::OwnerButton) return;
  PaintOwnerButton(item, TextOf(c->hwnd), c->font, c->def.backColor.value_or(kDefaultButtonFace),
                   c->def.fontColor.value_or(kDefaultButtonText));
}

static void OnEraseBackground(Window& w, HDC dc) {
  RECT r;
  GetClientRect(w.hwnd, &r);
  FillRect(dc, &r, w.backBrush.get() ? w.backBrush.get() : GetSysColorBrush(COLOR_BTNFACE));
}

static void OnPaint(Window& w) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(w.hwnd, &ps);
  for (const auto& d : w.drawings) {
    ScopedPen pen(CreatePen(PS_SOLID, 1, d.outline.ToColorRef()));
    ScopedBrush brush(CreateSolidBrush(d.fill.ToColorRef()));
    ScopedSelect selectPen(dc, pen.get()), selectBrush(dc, brush.get());
    RoundRect(dc, d.bounds.left, d.bounds.top, d.bounds.right, d.bounds.bottom, d.cornerWidth,
              d.cornerHeight);
  }
  EndPaint(w.hwnd, &ps);
}

// A close request: the program's own (release) closes at once; the user's
// asks the window's close handler first, whose false keeps the window open.
static void OnClose(Window& w) {
  if (!w.releasing && w.def.onInteractiveClose) {
    auto handler = w.def.onInteractiveClose;
    if (!handler()) return;
  }
  if (w.modal)
    CloseModalWindow(w);  // destroys the window: nothing of it is used afterwards
  else
    RELEASEALLWINDOWS();
}

static LRESULT Dispatch(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = FindWindowOf(hwnd);
  if (!w) return DefWindowProcA(hwnd, message, wParam, lParam);

  switch (message) {
    case WM_COMMAND: OnCommand(*w, wParam, lParam); return 0;
    case WM_ACTIVATE: OnActivate(*w, wParam); break;
    case WM_SETFOCUS: OnSetFocus(*w); return 0;
    case WM_HOTKEY: RunHotKey(*w, static_cast<int>(wParam)); return 0;
    case WM_CTLCOLORSTATIC: return OnControlColour(*w, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_DRAWITEM: OnDrawItem(*w, *reinterpret_cast<DRAWITEMSTRUCT*>(lParam)); return TRUE;
    case WM_ERASEBKGND: OnEraseBackground(*w, reinterpret_cast<HDC>(wParam)); return 1;
    case WM_PAINT: OnPaint(*w); return 0;
    case WM_CLOSE: OnClose(*w); return 0;
    case WM_NCDESTROY: ForgetWindow(hwnd); return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK ToolkitWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* w = static_cast<Window*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
    w->hwnd = hwnd;
  }
  LRESULT result = 0;
  RunGuarded([&] { result = Dispatch(hwnd, message, wParam, lParam); });
  return result;
}

}  // namespace tk
