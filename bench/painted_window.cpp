// The "shown and painted" criterion of the start-up benchmark.
#include "painted_window.h"

#include <vector>

namespace bench {

namespace {

constexpr int kCaptionBuffer = 256;

struct Search {
  DWORD processId;
  const std::string* caption;
  HWND found;
};

// EnumWindows callback that skips windows of other processes and hidden windows, then compares the
// whole caption exactly; returning FALSE stops the enumeration at the first match, which is left
// in search->found.
BOOL CALLBACK MatchTopLevel(HWND hwnd, LPARAM param) {
  auto* search = reinterpret_cast<Search*>(param);
  DWORD owner = 0;
  GetWindowThreadProcessId(hwnd, &owner);
  if (owner != search->processId || !IsWindowVisible(hwnd)) return TRUE;
  // Zero-filled, so a failed GetWindowTextA leaves an empty caption; longer captions are cut to
  // 255 characters before the comparison.
  char text[kCaptionBuffer] = {};
  GetWindowTextA(hwnd, text, kCaptionBuffer);
  if (*search->caption != text) return TRUE;
  search->found = hwnd;
  return FALSE;
}

BOOL CALLBACK CollectChild(HWND hwnd, LPARAM param) {
  reinterpret_cast<std::vector<HWND>*>(param)->push_back(hwnd);
  return TRUE;
}

// GetUpdateRect without erasing: only asks whether a paint is still due.
bool PaintPending(HWND hwnd) { return GetUpdateRect(hwnd, nullptr, FALSE) != FALSE; }

// A child with an update still pending keeps the criterion false even when the parent's spot
// already shows the colour; hidden children are skipped.
bool AnyPaintPending(HWND hwnd) {
  if (PaintPending(hwnd)) return true;
  std::vector<HWND> children;
  EnumChildWindows(hwnd, CollectChild, reinterpret_cast<LPARAM>(&children));
  for (HWND child : children)
    if (IsWindowVisible(child) && PaintPending(child)) return true;
  return false;
}

}  // namespace

HWND FindShownWindow(DWORD processId, const std::string& caption) {
  Search search{processId, &caption, nullptr};
  EnumWindows(MatchTopLevel, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

COLORREF PaintedColour() { return GetSysColor(COLOR_BTNFACE); }

// Cheap checks come first: visibility and a non-empty outer rect, then the pixel read from the
// screen DC, and only then the update regions of the window and its children.
bool IsShownAndPainted(HWND hwnd, HDC screen, POINT* screenSpot) {
  RECT outer{};
  if (!IsWindowVisible(hwnd) || !GetWindowRect(hwnd, &outer) || IsRectEmpty(&outer)) return false;
  POINT spot = kBackgroundSpot;
  if (!ClientToScreen(hwnd, &spot)) return false;
  if (screenSpot) *screenSpot = spot;
  if (GetPixel(screen, spot.x, spot.y) != PaintedColour()) return false;
  return !AnyPaintPending(hwnd);
}

}  // namespace bench
