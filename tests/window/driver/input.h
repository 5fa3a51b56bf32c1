// Real input through SendInput: keys go to the foreground window and take
// the real path (hot keys, IsDialogMessage), clicks activate what they hit.
// SendInput only queues the input: wait for its effect with WaitUntil.
#pragma once
#include <windows.h>

#include <string>

#include "driver/wait.h"

namespace driver {

// Modifier keys held around a key press; combine with |.
enum Modifier : unsigned {
  kNoModifier = 0,
  kShift = 1u << 0,
  kCtrl = 1u << 1,
  kAlt = 1u << 2,
};

bool KeyDown(WORD vk);
bool KeyUp(WORD vk);
// Down and up of `vk`, with `modifiers` held around it (e.g. 'S', kAlt).
// Letters are their upper-case virtual key codes ('A'..'Z').
bool PressKey(WORD vk, unsigned modifiers = kNoModifier);
// Types a Windows-1250 text: characters on the keyboard layout as their
// keys (VkKeyScanA, with Shift), the rest as Unicode characters.
bool TypeText(const std::string& text);

enum class MouseButton { kLeft, kRight };
// Absolute move, then waits until GetCursorPos shows `screen`.
bool MoveMouseTo(POINT screen, Millis timeout = kDefaultTimeout);
// Moves to `screen` (waiting), then presses and releases the button. A click
// close to the previous one waits out the double-click time first, so two
// clicks stay two clicks.
bool ClickAt(POINT screen, MouseButton button = MouseButton::kLeft);
// Two clicks at `screen` within the double-click time.
bool DoubleClickAt(POINT screen);
// The centre of a window's outer rectangle, in screen coordinates.
POINT CentreOf(HWND window);
bool ClickCentreOf(HWND window, MouseButton button = MouseButton::kLeft);
// A point given in `window`'s client coordinates, clicked.
bool ClickInClient(HWND window, POINT client_point, MouseButton button = MouseButton::kLeft);

// Sends key-ups for Shift, Ctrl, Alt (and button-ups for the mouse) that are
// still down, e.g. after a test failed between KeyDown and KeyUp: the key
// state belongs to the desktop and outlives the test. RunWindowTests does
// this after every test.
void ReleaseHeldInput();

// SetForegroundWindow, then waits until `window` is the foreground window.
bool BringToForeground(HWND window, Millis timeout = kDefaultTimeout);

}  // namespace driver
