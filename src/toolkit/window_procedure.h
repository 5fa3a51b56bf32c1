// The one window procedure of every toolkit window.
#pragma once
#include <windows.h>

namespace tk {

extern const char kToolkitWindowClass[];
LRESULT CALLBACK ToolkitWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace tk
